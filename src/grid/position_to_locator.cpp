// The computing steps of a coordinates-to-locator pass: each angle split into
// whole degrees and the seconds beyond them, the chains of tests of the
// letters as the cells they choose, and the single-precision steps of the
// digits.
#include "grid/position_to_locator.hpp"

#include <cmath>
#include <cstdint>

namespace wwl {

namespace {

// The number (1 to 26) of a capital letter, as the chains of tests name it.
constexpr int letter_number(char capital) {
    return capital - 'A' + 1;
}

// What a chain of tests gives: the number of the letter its holding test
// assigns, or kNoLetter when none holds and the letter keeps its value.
constexpr int kNoLetter = 0;

// Letter k (1 to 26) followed by its blank: "A " for 1, "J " for 10.
std::string_view letter_at(int k) {
    return kSpacedAlphabet.substr(static_cast<std::size_t>(2 * k - 1), 2);
}

// ---- Counting whole cells ----------------------------------------------------

// How many whole cells of `width` fit below x (x >= 0, far below 2^31
// cells): the first guess from the product by the reciprocal is at most one
// off, and the products of whole numbers that correct it are exact.
int whole_cells(double x, double width) {
    int k = static_cast<int>(x * (1.0 / width));
    k -= k * width > x ? 1 : 0;
    k += (k + 1) * width <= x ? 1 : 0;
    return k;
}

// The cell from 0 outward that holds a rest s, of `count` cells of `width`
// seconds on each side of 0, and whether it is on the negative side; a cell
// of -1 for none. Each holds its end nearer to 0, so an exact boundary
// belongs to the cell farther from 0. A rest of exactly 0 belongs to the side
// the degrees are on (`zero_is_negative`); the outermost cell also holds the
// full degree that only the poles and the antimeridian bring.
struct OutwardCell {
    int index;
    bool negative;
};

OutwardCell outward_cell(double s, double width, int count, bool zero_is_negative) {
    const double magnitude = std::fabs(s);
    const double outer = width * count;
    int index = whole_cells(magnitude < outer ? magnitude : 0, width);
    if (magnitude == outer)
        index = count - 1;
    if (!(magnitude <= outer))
        index = -1;
    return {index, s < 0 || (s == 0 && zero_is_negative)};
}

// ---- Splitting an angle ------------------------------------------------------

// An angle as whole degrees toward 0 and the seconds beyond them; both carry
// the angle's sign and |seconds| < 3600. The one exception is an angle of
// exactly the axis limit (the poles, the antimeridian): it is taken as the
// far edge of the last whole degree before the limit, 89 or 179 degrees and
// 3600 seconds, so that it falls in the outermost subsquare.
struct SplitAngle {
    double degrees = 0;
    double seconds = 0;
};

SplitAngle split_angle(double total, double limit) {
    const double magnitude = std::fabs(total);
    const double side = std::copysign(1.0, total);
    if (magnitude == limit)
        return {side * (limit / kSecondsPerDegree - 1), side * kSecondsPerDegree};
    if (magnitude < limit) {
        // The remainder of the division by 3600 toward 0, exactly: the
        // difference of two so close values is exact.
        const int whole = whole_cells(magnitude, kSecondsPerDegree);
        const double rest = magnitude - whole * kSecondsPerDegree;
        return {side * whole, side * rest};
    }
    // Beyond the axis: fmod is exact and keeps the sign of the total, so the
    // whole degrees left over are exact too.
    const double rest = std::fmod(total, kSecondsPerDegree);
    return {(total - rest) / kSecondsPerDegree, rest};
}

// ---- The chains of tests ---------------------------------------------------------

// Whether d is a whole number from `from` to `to`, and odd.
bool is_odd_whole_between(double d, int from, int to) {
    const bool inside = from <= d && d <= to;
    const int whole = static_cast<int>(inside ? d : 0);
    return inside && whole == d && whole % 2 != 0;
}

// Every field holds its end nearer to 0 and not the one farther from 0, so a
// whole multiple of 20 degrees belongs to the field farther from 0. The
// innermost fields stop at 1 degree: 0 degrees is left to the rest, which
// tells the side.
//
// Longitude: East (negative) J outward to R; West (positive) A at the
// antimeridian inward to I. On the meridian itself it is East.
int lon_field_letter(double d, double s) {
    const double magnitude = std::fabs(d);
    const bool east = d < 0 || (d == 0 && s <= 0);
    const bool west = d > 0 || (d == 0 && s > 0);
    const bool held = (1 <= magnitude && magnitude < 180) || d == 0;
    const int k = whole_cells(held ? magnitude : 0, 20);
    const int letter = east ? letter_number('J') + k : letter_number('I') - k;
    return held && (east || west) ? letter : kNoLetter;
}

// Latitude: North (positive) J outward to R; South (negative) A at the pole
// inward to I. On the equator itself it is North.
int lat_field_letter(double d, double s) {
    const double magnitude = std::fabs(d);
    const bool north = d > 0 || (d == 0 && s >= 0);
    const bool south = d < 0 || (d == 0 && s < 0);
    const bool held = (1 <= magnitude && magnitude < 90) || d == 0;
    const int k = whole_cells(held ? magnitude : 0, 10);
    const int letter = north ? letter_number('J') + k : letter_number('I') - k;
    return held && (north || south) ? letter : kNoLetter;
}

// The 24 subsquares span the two degrees of a square: an odd whole degree East
// is the eastern half of its square (M to X), an odd whole degree West the
// western half (L back to A). A rest of 0 is on the side of the degrees, East
// at 0 degrees.
int lon_subsquare_letter(double d, double s) {
    const OutwardCell cell = outward_cell(s, 300, 12, d <= 0);
    const int east_first = letter_number(is_odd_whole_between(d, -179, -1) ? 'M' : 'A');
    const int west_first = letter_number(is_odd_whole_between(d, 1, 179) ? 'L' : 'X');
    const int letter = cell.negative ? east_first + cell.index : west_first - cell.index;
    return cell.index >= 0 ? letter : kNoLetter;
}

// North letters run forward from A, south letters backward from X. A rest
// of 0 is on the side of the degrees, North at 0 degrees.
int lat_subsquare_letter(double d, double s) {
    const OutwardCell cell = outward_cell(s, 150, 24, !(d >= 0));
    const int letter =
        cell.negative ? letter_number('X') - cell.index : letter_number('A') + cell.index;
    return cell.index >= 0 ? letter : kNoLetter;
}

// ---- The single-precision steps of the square digits ---------------------------

// Drops the fraction toward 0; a float of 2^23 or more is whole already.
float truncated(float v) {
    return (v < 0x1p23f && v > -0x1p23f) ? static_cast<float>(static_cast<std::int32_t>(v)) : v;
}

// |whole_degrees| / divisor, worked out in extended precision and rounded
// once to single precision when it is stored.
float quotient(double whole_degrees, long double divisor) {
    return static_cast<float>(static_cast<long double>(std::fabs(whole_degrees)) / divisor);
}

// The whole tenths of `q` beyond its whole part: for q = |degrees| / 20 the
// 2-degree steps beyond the last multiple of 20, for |degrees| / 10 the whole
// degrees beyond the last multiple of 10. Each step is rounded to single
// precision when it is stored, and the next step works on what was stored.
float tenths_beyond_whole(float q) {
    const float p = static_cast<float>(10.0L * q);
    const float f = truncated(q);
    const float r = static_cast<float>(10.0L * f);
    return truncated(static_cast<float>(static_cast<long double>(p) - r));
}

// The candidate digits of the whole degrees of an angle. Squares count from
// the antimeridian eastward, so West digits run backward; they count from
// the South Pole northward, so South digits run backward. Each digit works
// out its quotient afresh.
struct LonSquareDigits {
    float east_digit = 0, west_digit = 0;
};
struct LatSquareDigits {
    float north_digit = 0, south_digit = 0;
};

LonSquareDigits lon_square_digits(double degrees) {
    LonSquareDigits digits;
    digits.east_digit = tenths_beyond_whole(quotient(degrees, 20));
    const float e = tenths_beyond_whole(quotient(degrees, 20));
    // e >= 0, so dropping its fraction is its floor.
    digits.west_digit = static_cast<float>(9.0L - truncated(e));
    return digits;
}

LatSquareDigits lat_square_digits(double degrees) {
    LatSquareDigits digits;
    digits.north_digit = tenths_beyond_whole(quotient(degrees, 10));
    const float n = tenths_beyond_whole(quotient(degrees, 10));
    digits.south_digit = static_cast<float>(9.0L - n);
    return digits;
}

// At 0 degrees the rest tells the side; on the meridian itself it is East,
// on the equator North. Where nothing decides, the digit keeps its value.
void set_lon_square_value(double d, double s, float& value) {
    const LonSquareDigits digits = lon_square_digits(d);
    const bool east = d < 0 || (d == 0 && s <= 0);
    const bool west = d > 0 || (d == 0 && s > 0);
    value = east ? digits.east_digit : (west ? digits.west_digit : value);
}

void set_lat_square_value(double d, double s, float& value) {
    const LatSquareDigits digits = lat_square_digits(d);
    const bool north = d > 0 || (d == 0 && s >= 0);
    const bool south = d < 0 || (d == 0 && s < 0);
    value = north ? digits.north_digit : (south ? digits.south_digit : value);
}

// ---- One pass ----------------------------------------------------------------

SplitAngle lon_angle(const TypedPosition& t) {
    return split_angle(total_seconds(t.lon_degrees, t.lon_minutes, t.lon_seconds), kLongitudeLimit);
}

SplitAngle lat_angle(const TypedPosition& t) {
    return split_angle(total_seconds(t.lat_degrees, t.lat_minutes, t.lat_seconds), kLatitudeLimit);
}

void assign_letter(int chain_result, std::string_view& letter) {
    letter = chain_result != kNoLetter ? letter_at(chain_result) : letter;
}

}  // namespace

double total_seconds(float degrees, float minutes, float seconds) {
    return static_cast<double>(degrees) * kSecondsPerDegree + static_cast<double>(minutes) * 60 +
           static_cast<double>(seconds);
}

void find_field_letters(const TypedPosition& typed, LocatorCharacters& locator) {
    const SplitAngle lon = lon_angle(typed);
    const SplitAngle lat = lat_angle(typed);
    assign_letter(lon_field_letter(lon.degrees, lon.seconds), locator.lon_field_letter);
    assign_letter(lat_field_letter(lat.degrees, lat.seconds), locator.lat_field_letter);
}

void find_square_digits(const TypedPosition& typed, LocatorCharacters& locator,
                        SquareDigitScratch& scratch) {
    const SplitAngle lon = lon_angle(typed);
    const SplitAngle lat = lat_angle(typed);
    // The quotient of each longitude digit, the first and then the second.
    scratch.longitude_deg = quotient(lon.degrees, 20);
    scratch.latitude_deg = quotient(lon.degrees, 20);
    set_lon_square_value(lon.degrees, lon.seconds, locator.lon_square_value);
    set_lat_square_value(lat.degrees, lat.seconds, locator.lat_square_value);
}

void find_subsquare_letters(const TypedPosition& typed, LocatorCharacters& locator) {
    const SplitAngle lon = lon_angle(typed);
    const SplitAngle lat = lat_angle(typed);
    assign_letter(lon_subsquare_letter(lon.degrees, lon.seconds), locator.lon_subsquare_letter);
    assign_letter(lat_subsquare_letter(lat.degrees, lat.seconds), locator.lat_subsquare_letter);
}

}  // namespace wwl
