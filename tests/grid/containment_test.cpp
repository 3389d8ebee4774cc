// For a large sample of valid positions, the subsquare that the locator names
// contains the position. The cell is worked out here from the locator alone,
// by the rule that a boundary belongs to the cell farther from 0, that 0 is
// East and North, and that exactly 90 or 180 degrees is in the outermost cell.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "grid/pass.hpp"
#include "to_locator/angle_check.hpp"

namespace wwl {
namespace {

struct Angle {
    float degrees, minutes, seconds;
};

// What one axis looks like: its limit, and the sizes of its cells in seconds.
struct Axis {
    int limit_degrees;
    double field_seconds, square_seconds, subsquare_seconds;
    double limit() const { return limit_degrees * 3600.0; }
};

constexpr Axis kLatitude{90, 36000, 3600, 150};
constexpr Axis kLongitude{180, 72000, 7200, 300};

double exact_seconds(const Angle& a) {
    return static_cast<double>(a.degrees) * 3600 + static_cast<double>(a.minutes) * 60 +
           static_cast<double>(a.seconds);
}

Angle negated(const Angle& a) {
    return {-a.degrees, -a.minutes, -a.seconds};  // 0 becomes -0, as typed
}

// Every whole degree with every subsquare boundary inside it, fractional
// degrees on boundaries, values just short of a degree, and random values;
// each with both signs.
std::vector<Angle> sample(const Axis& axis, std::mt19937& rng) {
    std::vector<Angle> angles;
    for (int d = 0; d <= axis.limit_degrees; ++d) {
        const int cells =
            d == axis.limit_degrees ? 1 : static_cast<int>(3600 / axis.subsquare_seconds);
        for (int j = 0; j < cells; ++j) {
            const double boundary = j * axis.subsquare_seconds;
            const double minutes = std::floor(boundary / 60);
            angles.push_back({static_cast<float>(d), static_cast<float>(minutes),
                              static_cast<float>(boundary - 60 * minutes)});
            // So close below the boundary that a single-precision total would
            // round onto it.
            if (j > 0) {
                const double before = std::floor((boundary - 1) / 60);
                angles.push_back({static_cast<float>(d), static_cast<float>(before),
                                  static_cast<float>(boundary - 60 * before - 0.0001)});
            }
        }
        if (d < axis.limit_degrees) {
            angles.push_back({static_cast<float>(d), 59, 59.99f});
            for (int q = 1; q < 4; ++q) angles.push_back({d + 0.25f * q, 0, 0});
        }
    }
    std::uniform_int_distribution<int> whole_degrees(0, axis.limit_degrees - 1);
    std::uniform_int_distribution<int> whole_minutes(0, 59);
    std::uniform_real_distribution<float> sixty(0, 60);
    // A float distribution may round up to its upper end.
    auto below_sixty = [&](std::mt19937& r) { return std::min(sixty(r), 59.999f); };
    std::uniform_real_distribution<float> any_degrees(0, static_cast<float>(axis.limit_degrees));
    for (int i = 0; i < 10000; ++i) {
        const float d = static_cast<float>(whole_degrees(rng));
        angles.push_back({d, static_cast<float>(whole_minutes(rng)), below_sixty(rng)});
        angles.push_back({d, below_sixty(rng), 0});
        angles.push_back({any_degrees(rng), 0, 0});
    }
    const std::size_t positive = angles.size();
    for (std::size_t i = 0; i < positive; ++i) angles.push_back(negated(angles[i]));
    return angles;
}

bool is_valid(const Angle& a, const Axis& axis) {
    const float parts[] = {a.degrees, a.minutes, a.seconds};
    for (std::size_t i = 0; i < 3; ++i) {
        if (refusal_of_angle_number(std::span<const float>(parts, i), parts[i], axis.limit()))
            return false;
    }
    return true;
}

// The cell [low, low + width] of a signed axis, positive East and North.
bool cell_holds(double x, double low, double width, double limit) {
    const double high = low + width;
    if (low >= 0)
        return (low <= x && x < high) || (x == limit && high == limit);
    return (low < x && x <= high && x != 0) || (x == -limit && low == -limit);
}

// The subsquare named by a field letter, a digit and a subsquare letter,
// counted from the antimeridian eastward or from the South Pole northward.
bool subsquare_holds(const Axis& axis, char field, char digit, char subsquare, double x) {
    const int f = field - 'A';
    const int d = digit - '0';
    const int s = subsquare - 'A';
    if (f < 0 || f > 17 || d < 0 || d > 9 || s < 0 || s > 23)
        return false;
    const double low = -axis.limit() + f * axis.field_seconds + d * axis.square_seconds +
                       s * axis.subsquare_seconds;
    return cell_holds(x, low, axis.subsquare_seconds, axis.limit());
}

std::string describe(const Angle& a) {
    std::ostringstream out;
    out.precision(9);
    out << a.degrees << " " << a.minutes << " " << a.seconds;
    return out.str();
}

void clear_characters(LocatorCharacters& t) {
    t.lon_field_letter = t.lat_field_letter = "";
    t.lon_subsquare_letter = t.lat_subsquare_letter = "";
    t.lon_square_value = t.lat_square_value = -1;
}

TEST(ToLocatorContainment, TheNamedSubsquareHoldsThePosition) {
    std::mt19937 rng(20011001);
    const std::vector<Angle> lats = sample(kLatitude, rng);
    const std::vector<Angle> lons = sample(kLongitude, rng);
    const std::size_t count = std::max(lats.size(), lons.size());
    locator_test::Pass p;
    int failures = 0;
    for (std::size_t i = 0; i < count && failures < 20; ++i) {
        const Angle& lat = lats[i % lats.size()];
        const Angle& lon = lons[(i * 7919) % lons.size()];
        ASSERT_TRUE(is_valid(lat, kLatitude)) << describe(lat);
        ASSERT_TRUE(is_valid(lon, kLongitude)) << describe(lon);
        clear_characters(p.locator);
        TypedPosition& t = p.typed;
        t.lat_degrees = lat.degrees, t.lat_minutes = lat.minutes, t.lat_seconds = lat.seconds;
        t.lon_degrees = lon.degrees, t.lon_minutes = lon.minutes, t.lon_seconds = lon.seconds;
        locator_test::run_pass(p);
        const std::string locator = locator_test::locator_of(p.locator);
        // Typed longitude is positive West; the cells count eastward.
        const bool lon_held =
            subsquare_holds(kLongitude, locator[0], locator[2], locator[4], -exact_seconds(lon));
        const bool lat_held =
            subsquare_holds(kLatitude, locator[1], locator[3], locator[5], exact_seconds(lat));
        if (!lon_held || !lat_held) {
            ++failures;
            ADD_FAILURE() << "latitude " << describe(lat) << ", longitude " << describe(lon)
                          << " gives " << locator;
        }
    }
}

}  // namespace
}  // namespace wwl
