#include "gps/gps_target.hpp"

#include <gtest/gtest.h>

#include <string>

#include "gps/gps_options.hpp"
#include "grid/geodesic.hpp"

namespace wwl {
namespace {

TEST(GpsTarget, LocatorAsLogsWriteItOrPositionInDecimalDegrees) {
    struct Case {
        const char* text;
        const char* name;
        GeodeticPoint point;
    };
    // The centres as `wwlocator LOCATOR` writes them.
    const Case cases[] = {
        {"jn45AB", "JN45ab", {45.0625, 8.041667}},
        {"JN", "JN", {45, 10}},
        {"JN45ab12cd34", "JN45ab12cd34", {45.050599, 8.009149}},
        {"52.5425,13.5018", "52.542500,13.501800", {52.5425, 13.5018}},
        {" -33.87, 151.21 ", "-33.870000,151.210000", {-33.87, 151.21}},
        {"41:43:45N 72:42:30W", "41.729167,-72.708333", {41.729167, -72.708333}},
        {"41\u00B0 43\u2032 45\u2033 S 72\u00B0 42\u2032 30\u2033 E",
         "-41.729167,72.708333",
         {-41.729167, 72.708333}},
    };
    for (const Case& c : cases) {
        GpsTarget target;
        std::string error;
        ASSERT_TRUE(read_gps_target(c.text, target, error)) << c.text << ": " << error;
        EXPECT_EQ(target.name, c.name);
        EXPECT_NEAR(target.point.latitude_deg, c.point.latitude_deg, 5e-7) << c.text;
        EXPECT_NEAR(target.point.longitude_deg, c.point.longitude_deg, 5e-7) << c.text;
    }
}

TEST(GpsTarget, RefusesWhatIsNoPlaceNamingTheOptionAndQuotingIt) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"JN45a", "--target \"JN45a\" is not a locator: 2, 4, 6, 8, 10 or 12 characters"},
        {"ZZ45ab", "--target \"ZZ45ab\" is not a locator: characters 1 and 2 are letters A to R"},
        {"52.5", "--target \"52.5\" is not a locator, and a position is LAT LON or LAT,LON"},
        {"", "--target \"\" is not a locator, and a position is LAT LON or LAT,LON"},
        {"52.5,193.4",
         "--target \"52.5,193.4\": \"193.4\" is not a longitude: -180 to 180 degrees "
         "(180 W to 180 E)"},
        {"JN45ab JO62",
         "--target \"JN45ab JO62\" is not one place: a locator, or a position LAT "
         "LON or LAT,LON"},
    };
    for (const Case& c : cases) {
        GpsTarget target;
        std::string error;
        EXPECT_FALSE(read_gps_target(c.text, target, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(GpsTarget, OptionKeepsTheTargetAndNoneWithoutIt) {
    std::string_view with[] = {"--gps", "--target", "jn45ab"};
    GpsOptions options;
    std::string error;
    ASSERT_EQ(parse_gps_options(with, 3, options, error), GpsArguments::run) << error;
    ASSERT_TRUE(options.target.has_value());
    EXPECT_EQ(options.target->name, "JN45ab");
    GpsOptions plain;
    ASSERT_EQ(parse_gps_options(with, 1, plain, error), GpsArguments::run) << error;
    EXPECT_FALSE(plain.target.has_value());
}

class TargetPathText : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!geodesic_available())
            GTEST_SKIP() << "built without GeographicLib";
        std::string error;
        ASSERT_TRUE(read_gps_target("JN45ab", target, error));
    }
    GpsTarget target;
};

// As the command line gives `wwlocator 52.5425,13.5018 JN45ab`.
TEST_F(TargetPathText, KilometresAndShortPathBearingAsTheCommandLine) {
    TargetPath path;
    ASSERT_TRUE(path_to_target(GeodeticPoint{52.5425, 13.5018}, target, path));
    EXPECT_EQ(target_path_text(path), "922.829 km 207.84 deg");
    EXPECT_EQ(target_json_members(target, &path),
              ",\"target\":\"JN45ab\",\"target_km\":922.829,\"target_bearing_deg\":207.84");
}

TEST_F(TargetPathText, AtTheTargetNoBearing) {
    TargetPath path;
    ASSERT_TRUE(path_to_target(target.point, target, path));
    EXPECT_EQ(target_path_text(path), "0.000 km; same point");
    EXPECT_EQ(target_json_members(target, &path),
              ",\"target\":\"JN45ab\",\"target_km\":0.000,\"target_bearing_deg\":null");
}

TEST_F(TargetPathText, WithoutAFixOnlyTheTarget) {
    EXPECT_EQ(target_json_members(target, nullptr),
              ",\"target\":\"JN45ab\",\"target_km\":null,\"target_bearing_deg\":null");
}

// A rotator wears: the first turn at once, then at most one every 5
// seconds, and none for a change under 2 degrees, across north too.
TEST(BeamTurns, AtMostOneTurnEveryFiveSecondsNoneUnderTwoDegrees) {
    struct Case {
        const char* name;
        BeamTurn last;
        double bearing_deg;
        double now;
        bool turns;
    };
    const Case cases[] = {
        {"first_turn_at_once", {}, 123, 0, true},
        {"large_change_too_soon", {true, 100, 10}, 150, 14.9, false},
        {"large_change_after_five_seconds", {true, 100, 10}, 150, 15, true},
        {"small_change_long_after", {true, 100, 10}, 101.9, 100, false},
        {"two_degrees_long_after", {true, 100, 10}, 102, 100, true},
        {"small_change_across_north", {true, 359.5, 10}, 1.0, 100, false},
        {"large_change_across_north", {true, 359, 10}, 1.5, 100, true},
        {"small_change_down", {true, 100, 10}, 98.5, 100, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(beam_turns(c.last, c.bearing_deg, c.now), c.turns) << c.name;
}

}  // namespace
}  // namespace wwl
