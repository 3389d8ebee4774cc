// The square digits (2 degrees of longitude by 1 of latitude), by the same
// single-precision steps for every value: each step is rounded to single
// precision when it is stored, and the next step works on what was stored.
#include <cmath>

#include "console/arithmetic.hpp"
#include "to_locator/angle.hpp"
#include "to_locator/to_locator.hpp"

namespace wwl {

namespace {

float quotient(double whole_degrees, long double divisor) {
    return static_cast<float>(std::fabs(static_cast<long double>(whole_degrees)) / divisor);
}

// The whole tenths of `q` beyond its whole part: for q = |degrees| / 20 the
// 2-degree steps beyond the last multiple of 20, for |degrees| / 10 the whole
// degrees beyond the last multiple of 10.
float tenths_beyond_whole(float q) {
    const float p = static_cast<float>(10.0L * q);
    const float f = truncate(q);
    const float r = static_cast<float>(10.0L * f);
    return truncate(static_cast<float>(static_cast<long double>(p) - r));
}

// Squares count from the antimeridian eastward: West digits run backward.
// At 0 degrees the rest tells the side; on the meridian itself it is East.
void find_lon_square_digit(Program& p, const SplitAngle& lon) {
    ToLocatorState& t = p.to_locator;
    SharedCoordinates& shared = p.coordinates;
    shared.longitude_deg = quotient(lon.degrees, 20);
    t.east_digit = tenths_beyond_whole(shared.longitude_deg);
    shared.latitude_deg = quotient(lon.degrees, 20);
    const float e = tenths_beyond_whole(shared.latitude_deg);
    t.west_digit = static_cast<float>(9.0L - floor_value(e));

    const double d = lon.degrees;
    const double s = lon.seconds;
    if (d < 0)
        t.lon_square_value = t.east_digit;
    if (d > 0)
        t.lon_square_value = t.west_digit;
    if (d == 0 && s > 0)
        t.lon_square_value = t.west_digit;
    if (d == 0 && s <= 0)
        t.lon_square_value = t.east_digit;
}

// Squares count from the South Pole northward: South digits run backward.
// At 0 degrees the rest tells the side; on the equator itself it is North.
void find_lat_square_digit(ToLocatorState& t, const SplitAngle& lat) {
    t.north_digit = tenths_beyond_whole(quotient(lat.degrees, 10));
    const float n = tenths_beyond_whole(quotient(lat.degrees, 10));
    t.south_digit = static_cast<float>(9.0L - n);

    const double d = lat.degrees;
    const double s = lat.seconds;
    if (d > 0)
        t.lat_square_value = t.north_digit;
    if (d < 0)
        t.lat_square_value = t.south_digit;
    if (d == 0 && s >= 0)
        t.lat_square_value = t.north_digit;
    if (d == 0 && s < 0)
        t.lat_square_value = t.south_digit;
}

}  // namespace

// The two shared coordinates serve as working storage here; they hold
// |whole longitude degrees| / 20 until the locator conversion next sets them.
void find_square_digits(Program& p) {
    const auto [lat, lon] = split_typed_position(p.to_locator);
    find_lon_square_digit(p, lon);
    find_lat_square_digit(p.to_locator, lat);
}

}  // namespace wwl
