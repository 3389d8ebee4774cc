// The home station's value, its configuration's lines, the text written
// back with a new station, and where the file is on each platform.
#include "station/station.hpp"

#include <gtest/gtest.h>

#include <string>

namespace wwl {
namespace {

struct ValueCase {
    const char* name;
    const char* text;
    const char* kept;  // the text kept
    bool is_locator;
    double latitude, longitude;
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

class StationValue : public ::testing::TestWithParam<ValueCase> {};

// Every form the command line takes, kept as given: `station set` writes
// decimal degrees, a person may write any of these.
TEST_P(StationValue, ReadsALocatorOrAPositionInEveryForm) {
    const ValueCase& c = GetParam();
    HomeStation station;
    Refusal refusal;
    ASSERT_TRUE(read_station_value(c.text, station, refusal))
        << place_refusal_text(c.text, refusal);
    EXPECT_EQ(station.text, c.kept);
    EXPECT_EQ(station.is_locator, c.is_locator);
    EXPECT_NEAR(station.point.latitude_deg, c.latitude, 1e-6);
    EXPECT_NEAR(station.point.longitude_deg, c.longitude, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Values, StationValue,
    ::testing::Values(
        ValueCase{"locator", "JN45ab", "JN45ab", true, 45.0625, 8.041667},
        ValueCase{"locator_with_blanks_around", " \tjn45AB  ", "jn45AB", true, 45.0625, 8.041667},
        ValueCase{"field", "JN", "JN", true, 45, 10},
        ValueCase{"position_blank", "41.729167 -72.708333", "41.729167 -72.708333", false,
                  41.729167, -72.708333},
        ValueCase{"position_comma", "41.729167,-72.708333", "41.729167,-72.708333", false,
                  41.729167, -72.708333},
        ValueCase{"position_plus_signs", "+45 +8", "+45 +8", false, 45, 8},
        ValueCase{"pole_and_antimeridian", "-90 180", "-90 180", false, -90, 180},
        ValueCase{"sexagesimal", "41:43:45N 72:42:30W", "41:43:45N 72:42:30W", false, 41.729167,
                  -72.708333},
        ValueCase{"marks_pasted_from_a_map", "41\u00B043'45\"N, 72\u00B042'30\"W",
                  "41\u00B043'45\"N, 72\u00B042'30\"W", false, 41.729167, -72.708333}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedValueCase {
    const char* name;
    const char* text;
    const char* told;  // as place_refusal_text() tells it
};

void PrintTo(const RefusedValueCase& c, std::ostream* os) {
    *os << c.name;
}

class StationValueRefused : public ::testing::TestWithParam<RefusedValueCase> {};

TEST_P(StationValueRefused, TellsWhatIsWrong) {
    const RefusedValueCase& c = GetParam();
    HomeStation station;
    station.text = "kept";
    Refusal refusal;
    ASSERT_FALSE(read_station_value(c.text, station, refusal));
    EXPECT_EQ(place_refusal_text(c.text, refusal), c.told);
    EXPECT_EQ(station.text, "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Values, StationValueRefused,
    ::testing::Values(
        RefusedValueCase{"locator_of_odd_length", "JN45a",
                         "\"JN45a\" is not a locator: 2, 4, 6, 8, 10 or 12 characters"},
        RefusedValueCase{
            "latitude_past_the_pole", "90.5 8",
            "\"90.5 8\": \"90.5\" is not a latitude: -90 to 90 degrees (90 S to 90 N)"},
        RefusedValueCase{"one_number", "45.5",
                         "\"45.5\" is not a locator, and a position is LAT LON or LAT,LON"},
        RefusedValueCase{"three_numbers", "45 8 1",
                         "\"45 8 1\" is not a position: LAT LON or LAT,LON"},
        RefusedValueCase{"plus_and_minus", "+-45 8",
                         "\"+-45 8\": \"+-45\" is not a latitude: degrees, or "
                         "degrees:minutes[:seconds], signed or with N or S"},
        RefusedValueCase{"empty", "",
                         "\"\" is not a locator, and a position is LAT LON or LAT,LON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StationValue, PositionHasTheCellItIsIn) {
    HomeStation station;
    Refusal refusal;
    ASSERT_TRUE(read_station_value("45.0625 8.041667", station, refusal));
    char text[kMaxMaidenheadLength + 1] = {};
    write_maidenhead(station.cell, text);
    EXPECT_EQ(std::string(text).substr(0, 6), "JN45ab");
    EXPECT_DOUBLE_EQ(station.point.latitude_deg, 45.0625);
}

struct ConfigCase {
    const char* name;
    const char* text;
    StationConfig status;
    const char* station = "";
    std::size_t fault_line = 0;
    const char* fault = "";
};

void PrintTo(const ConfigCase& c, std::ostream* os) {
    *os << c.name;
}

class StationConfigText : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(StationConfigText, ReadsTheStationLineOrTellsTheLineAtFault) {
    const ConfigCase& c = GetParam();
    const StationConfigRead read = read_station_config(c.text);
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.station.text, c.station);
    EXPECT_EQ(read.fault_line, c.fault_line);
    EXPECT_EQ(read.fault, c.fault);
}

INSTANTIATE_TEST_SUITE_P(
    Configs, StationConfigText,
    ::testing::Values(
        ConfigCase{"empty", "", StationConfig::none},
        ConfigCase{"comments_and_blank_lines", "# mine\n\n   \n", StationConfig::none},
        ConfigCase{"one_line", "station = JN45ab\n", StationConfig::found, "JN45ab"},
        ConfigCase{"no_blanks_crlf_no_last_end", "# x\r\nstation=45 8", StationConfig::found,
                   "45 8"},
        ConfigCase{"indented_after_a_comment", "# home\n  station =\tFN31pr \n",
                   StationConfig::found, "FN31pr"},
        ConfigCase{"line_without_equals", "# home\nJN45ab\n", StationConfig::faulty, "", 2,
                   "\"JN45ab\" is not a setting: station = LOCATOR or LAT LON"},
        ConfigCase{"another_setting", "station = JN45ab\ncall = IK1ABC\n", StationConfig::faulty,
                   "", 2, "\"call = IK1ABC\" is not a setting: station = LOCATOR or LAT LON"},
        ConfigCase{"value_no_place", "\n\nstation = JN4\n", StationConfig::faulty, "", 3,
                   "\"JN4\" is not a locator: 2, 4, 6, 8, 10 or 12 characters"},
        ConfigCase{"position_by_minutes", "station = 41 43.75N 72 42.5W\n", StationConfig::found,
                   "41 43.75N 72 42.5W"},
        ConfigCase{"set_twice", "station = JN45ab\nstation = FN31pr\n", StationConfig::faulty, "",
                   2, "station is set twice (first on line 1)"},
        ConfigCase{"binary_rubbish",
                   "\x7f"
                   "ELF\x02\x01\n",
                   StationConfig::faulty, "", 1,
                   "\"?ELF??\" is not a setting: station = LOCATOR or LAT LON"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RewriteCase {
    const char* name;
    const char* old;
    const char* expected;
};

void PrintTo(const RewriteCase& c, std::ostream* os) {
    *os << c.name;
}

class StationRewrite : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(StationRewrite, ReplacesTheStationLineAndKeepsTheRest) {
    EXPECT_EQ(with_station(GetParam().old, "JN45ab"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rewrites, StationRewrite,
                         ::testing::Values(RewriteCase{"no_file", "", "station = JN45ab\n"},
                                           RewriteCase{"comment_only_without_line_end", "# mine",
                                                       "# mine\nstation = JN45ab\n"},
                                           RewriteCase{"station_among_comments",
                                                       "# a\nstation = FN31pr\n# b\n",
                                                       "# a\nstation = JN45ab\n# b\n"},
                                           RewriteCase{"crlf_kept", "station=FN31pr\r\n# b\r\n",
                                                       "station = JN45ab\r\n# b\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PathCase {
    const char* name;
    StationPlaces places;
    const char* path;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class StationFilePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(StationFilePath, FollowsThePlatformsPlace) {
    EXPECT_EQ(station_file_path(GetParam().places), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, StationFilePath,
    ::testing::Values(
        PathCase{"xdg_config_home", {"/x/conf", "/home/op", "", false}, "/x/conf/wwlocator/config"},
        PathCase{
            "home_without_xdg", {"", "/home/op", "", false}, "/home/op/.config/wwlocator/config"},
        PathCase{"relative_xdg_is_ignored",
                 {"conf", "/home/op", "", false},
                 "/home/op/.config/wwlocator/config"},
        PathCase{"nothing_set", {"", "", "", false}, ""},
        PathCase{"windows_appdata",
                 {"/x", "/home", "C:\\Users\\op\\AppData\\Roaming", true},
                 "C:\\Users\\op\\AppData\\Roaming\\wwlocator\\config"},
        PathCase{"windows_without_appdata", {"/x", "/home", "", true}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wwl
