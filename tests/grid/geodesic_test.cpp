#include "grid/geodesic.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <random>
#include <string>

#include "text/decimal.hpp"
#include "text/text_buffer.hpp"

namespace wwl {
namespace {

// Expected values from GeographicLib's GeodSolve on the two centres:
// `GeodSolve -i` for the distance and the bearing, and `GeodSolve -a -f`
// with an arc of 360 degrees from the first centre along that bearing for
// the whole circuit, of which the long path is what the short one leaves.
struct PathCase {
    const char* from;
    const char* to;
    double distance_m, bearing_deg, long_path_m, long_path_bearing_deg;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.from << " to " << c.to;
}

class GeodesicBetweenCentres : public ::testing::TestWithParam<PathCase> {};

TEST_P(GeodesicBetweenCentres, AgreesWithGeodSolveToAMetre) {
    if (!geodesic_available())
        GTEST_SKIP() << "built without GeographicLib";
    const PathCase& c = GetParam();
    MaidenheadCell from;
    MaidenheadCell to;
    ASSERT_EQ(decode_maidenhead(c.from, from), MaidenheadFault::none);
    ASSERT_EQ(decode_maidenhead(c.to, to), MaidenheadFault::none);
    GeodesicPath path;
    ASSERT_TRUE(solve_geodesic(maidenhead_centre(from), maidenhead_centre(to), path));
    EXPECT_NEAR(path.distance_km * 1000, c.distance_m, 1.0);
    EXPECT_NEAR(path.bearing_deg, c.bearing_deg, 0.01);
    EXPECT_NEAR(path.long_path_km * 1000, c.long_path_m, 1.0);
    EXPECT_NEAR(path.long_path_bearing_deg, c.long_path_bearing_deg, 0.01);
    for (const double b : {path.bearing_deg, path.long_path_bearing_deg}) {
        EXPECT_GE(b, 0.0);
        EXPECT_LT(b, 360.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, GeodesicBetweenCentres,
    ::testing::Values(
        PathCase{"FN31pr", "JN45ab", 6268894.466, 57.003424, 33712578.685, 237.003424},
        PathCase{"QF56od", "IO91wm", 16987098.216, 319.334272, 23001058.220, 139.334272},
        PathCase{"JO62qm", "JO62qn", 4636.568, 0.0, 40003226.350, 180.0},
        PathCase{"KP20le", "RE78ir", 17060703.666, 57.849006, 22935203.298, 237.849006},
        PathCase{"JJ00aa", "II99xx", 10357.732, 243.588583, 39943606.619, 63.588583}),
    [](const auto& info) { return std::string(info.param.from) + "_to_" + info.param.to; });

// The quick solver against GeographicLib: each figure within its bound, and
// the path that solve_geodesic gives written as GeographicLib's is.
struct PointPair {
    const char* name;
    GeodeticPoint from, to;
    bool quick;  // whether the quick solver answers, each way
};

void PrintTo(const PointPair& c, std::ostream* os) {
    *os << c.name;
}

std::string fixed(double value, int decimals) {
    char text[kDecimalRoom];
    return {text, write_fixed(text, value, decimals)};
}

std::string bearing(double degrees) {
    char text[kDecimalRoom];
    TextBuffer out{text, text + sizeof text};
    put_bearing(out, degrees);
    return {text, out.next};
}

// The path as the program writes it: km to the metre and, in logs, to
// 0.1 km, bearings to 0.01 degree.
std::string path_text(const GeodesicPath& path) {
    return fixed(path.distance_km, 3) + " " + fixed(path.distance_km, 1) + " " +
           bearing(path.bearing_deg) + " " + fixed(path.long_path_km, 3) + " " +
           fixed(path.long_path_km, 1) + " " + bearing(path.long_path_bearing_deg);
}

double turn_between(double a_deg, double b_deg) {
    return std::fabs(std::remainder(a_deg - b_deg, 360.0));
}

// Whether the quick solver, where it answers, lies within its bounds of
// GeographicLib, and solve_geodesic writes as GeographicLib does.
void expect_held_to_geographiclib(const GeodeticPoint& from, const GeodeticPoint& to) {
    GeodesicPath exact;
    ASSERT_TRUE(solve_geodesic_exactly(from, to, exact));
    GeodesicPath path;
    ASSERT_TRUE(solve_geodesic(from, to, path));
    EXPECT_EQ(path_text(path), path_text(exact));
    QuickGeodesic quick;
    if (!solve_geodesic_quickly(from, to, quick))
        return;
    EXPECT_LE(std::fabs(quick.distance_m - exact.distance_km * 1000), quick.distance_error_m);
    EXPECT_LE(turn_between(quick.bearing_deg, exact.bearing_deg), quick.bearing_error_deg);
    const double circuit_m = (exact.distance_km + exact.long_path_km) * 1000;
    EXPECT_LE(std::fabs(quick.circuit_m - circuit_m), quick.circuit_error_m);
}

class QuickGeodesicHardCases : public ::testing::TestWithParam<PointPair> {};

TEST_P(QuickGeodesicHardCases, WithinItsBoundsAndWrittenAsGeographicLibWritesIt) {
    if (!geodesic_available())
        GTEST_SKIP() << "built without GeographicLib";
    const PointPair& c = GetParam();
    QuickGeodesic quick;
    EXPECT_EQ(solve_geodesic_quickly(c.from, c.to, quick), c.quick);
    EXPECT_EQ(solve_geodesic_quickly(c.to, c.from, quick), c.quick);
    expect_held_to_geographiclib(c.from, c.to);
    expect_held_to_geographiclib(c.to, c.from);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, QuickGeodesicHardCases,
    ::testing::Values(PointPair{"antipodes_on_the_equator", {0, 0}, {0, 180}, false},
                      PointPair{"antipodes_off_the_equator", {30, 10}, {-30, -170}, false},
                      PointPair{"nearly_antipodes", {20.5, 30}, {-20.1, -149.6}, false},
                      PointPair{"just_past_the_quick_arc", {0, 0}, {0.5, 174.2}, false},
                      PointPair{"inside_the_quick_arc", {0, 0}, {3, 172}, true},
                      PointPair{"from_the_north_pole", {90, 0}, {41.7, -72.7}, false},
                      PointPair{"from_the_south_pole", {-90, 45}, {-33.9, 151.2}, false},
                      PointPair{"pole_to_pole", {90, 0}, {-90, 0}, false},
                      PointPair{"next_to_a_pole", {89.9999999, 10}, {89.9999999, -170}, true},
                      PointPair{"near_a_pole_across_it", {89.5, 10}, {88, -150}, true},
                      PointPair{"along_the_equator", {0, 0}, {0, 90}, true},
                      PointPair{"along_the_equator_170_degrees", {0, 0}, {0, 170}, true},
                      PointPair{"along_the_equator_far", {0, -60}, {0, 119}, false},
                      PointPair{"equator_past_its_straight_reach", {0, 0}, {0, 179.7}, false},
                      PointPair{"just_off_the_equator", {1e-9, 0}, {-1e-9, 100}, true},
                      PointPair{"along_a_meridian", {10, 20}, {50, 20}, true},
                      PointPair{"down_a_meridian", {50, 20}, {-70, 20}, true},
                      PointPair{"over_the_pole_on_meridians", {10, 20}, {50, -160}, true},
                      PointPair{"across_the_180th_meridian", {10, 179.9}, {-5, -179.9}, true},
                      PointPair{"180_west_and_180_east", {20, 180}, {-40, -180}, true},
                      PointPair{"the_same_point", {41.7, -72.7}, {41.7, -72.7}, false},
                      PointPair{"the_same_point_180_each_way", {12, 180}, {12, -180}, false},
                      PointPair{"a_micrometre_apart", {45, 7}, {45, 7.00000000001}, true},
                      PointPair{"a_millimetre_apart", {45, 7}, {45.000000009, 7}, true},
                      PointPair{"a_metre_apart", {-33.87, 151.21}, {-33.870009, 151.21}, true},
                      PointPair{"ten_metres_apart", {60, -150}, {60.00006, -150.00015}, true},
                      PointPair{"one_subsquare_to_the_next",
                                {41.729167, -72.708333},
                                {41.770833, -72.708333},
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

// Random pairs of every kind: across the globe, short lines, near the
// poles, and near the antipode's edge where the quick solver stops.
TEST(QuickGeodesic, RandomPairsWithinItsBounds) {
    if (!geodesic_available())
        GTEST_SKIP() << "built without GeographicLib";
    std::mt19937_64 random(1975);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto latitude = [&] { return -90 + 180 * unit(random); };
    const auto longitude = [&] { return -180 + 360 * unit(random); };
    for (int i = 0; i < 20000; ++i) {
        GeodeticPoint from{latitude(), longitude()};
        GeodeticPoint to{latitude(), longitude()};
        const double small = std::pow(10.0, -7 * unit(random));
        switch (i % 4) {
            case 1:  // a short line
                to = {
                    std::fmax(-90, std::fmin(90, from.latitude_deg + small * (unit(random) - 0.5))),
                    std::remainder(from.longitude_deg + small * (unit(random) - 0.5), 360.0)};
                break;
            case 2:  // near a pole
                from.latitude_deg = std::copysign(90 - small, from.latitude_deg);
                break;
            case 3:  // some 5 or 6 degrees from the antipode
                to = {-from.latitude_deg + 8 * (unit(random) - 0.5),
                      std::remainder(from.longitude_deg + 180 + 8 * (unit(random) - 0.5), 360.0)};
                to.latitude_deg = std::fmax(-90, std::fmin(90, to.latitude_deg));
                break;
            default:
                break;
        }
        SCOPED_TRACE(testing::Message() << from.latitude_deg << "," << from.longitude_deg << " to "
                                        << to.latitude_deg << "," << to.longitude_deg);
        expect_held_to_geographiclib(from, to);
        if (HasFailure())
            return;
    }
}

// The value at `to` moved by `t` towards `step`: where one of the written
// figures crosses a rounding tie, found by halving the step between two
// points on each side of it, solve_geodesic gives GeographicLib's figures
// to the last bit.
TEST(QuickGeodesic, AtARoundingTieGeographicLibAnswers) {
    if (!geodesic_available())
        GTEST_SKIP() << "built without GeographicLib";
    using Figure = std::function<double(const GeodesicPath&)>;
    const struct {
        const char* what;
        Figure value;
        double step;  // ties at odd multiples of half of it
    } figures[] = {
        {"distance", [](const GeodesicPath& p) { return p.distance_km * 1000; }, 1.0},
        {"distance in logs", [](const GeodesicPath& p) { return p.distance_km * 1000; }, 100.0},
        {"long path", [](const GeodesicPath& p) { return p.long_path_km * 1000; }, 1.0},
        {"bearing", [](const GeodesicPath& p) { return p.bearing_deg; }, 0.01},
    };
    std::mt19937_64 random(6709);
    int ties = 0;
    std::uniform_real_distribution<double> unit(0, 1);
    for (const auto& figure : figures) {
        for (int i = 0; i < 40; ++i) {
            const GeodeticPoint from{-60 + 120 * unit(random), -180 + 360 * unit(random)};
            const GeodeticPoint far{-60 + 120 * unit(random), -180 + 360 * unit(random)};
            // `to` along the way from `from` to `far`, or across it
            const double across = i % 2 == 0 ? 0 : 1;
            const auto at = [&](double t) {
                const double lat =
                    far.latitude_deg + t * (across != 0 ? 1 : far.latitude_deg - from.latitude_deg);
                return GeodeticPoint{std::fmax(-89, std::fmin(89, lat)),
                                     far.longitude_deg + t * across};
            };
            const auto offset = [&](double t) {
                GeodesicPath path;
                solve_geodesic_exactly(from, at(t), path);
                const double v = figure.value(path) / figure.step;
                return v - std::floor(v) - 0.5;  // through 0 at a tie
            };
            // a bracket of a change of sign: a tie, or a whole step where
            // the figure falls
            double low = 0;
            double high = 1e-6;
            while ((offset(low) < 0) == (offset(high) < 0) && high < 1e-2) {
                low = high;
                high *= 1.5;
            }
            if ((offset(low) < 0) == (offset(high) < 0))
                continue;
            const bool rising = offset(low) < 0;
            for (int halving = 0; halving < 60; ++halving) {
                const double middle = (low + high) / 2;
                ((offset(middle) < 0) == rising ? low : high) = middle;
            }
            if (std::fabs(offset(low)) > 0.25)
                continue;  // a whole step
            ++ties;
            for (const double t : {low, high}) {
                GeodesicPath exact;
                GeodesicPath path;
                ASSERT_TRUE(solve_geodesic_exactly(from, at(t), exact));
                ASSERT_TRUE(solve_geodesic(from, at(t), path));
                SCOPED_TRACE(figure.what);
                EXPECT_EQ(path.distance_km, exact.distance_km);
                EXPECT_EQ(path.bearing_deg, exact.bearing_deg);
                EXPECT_EQ(path.long_path_km, exact.long_path_km);
                EXPECT_EQ(path.long_path_bearing_deg, exact.long_path_bearing_deg);
            }
        }
    }
    EXPECT_GT(ties, 40);  // most tries find one
}

}  // namespace
}  // namespace wwl
