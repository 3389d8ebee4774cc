// The reading of a place: each angle of a position in the forms people
// write it, one place as the options and the home station take it, and how
// a refusal is told.
#include "place/place.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace wwl {
namespace {

struct AngleCase {
    const char* name;
    const char* text;
    Axis axis;
    double degrees;
};

void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class AngleAccepted : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleAccepted, ReadsTheDegreesIso6709) {
    const AngleCase& c = GetParam();
    double degrees = 1234;
    Refusal refusal;
    ASSERT_TRUE(parse_angle(c.text, c.axis, degrees, refusal)) << refusal.message;
    EXPECT_NEAR(degrees, c.degrees, 1e-12);
}

constexpr double kFn31prLat = 41 + 43 / 60.0 + 45 / 3600.0;

INSTANTIATE_TEST_SUITE_P(
    Forms, AngleAccepted,
    ::testing::Values(
        AngleCase{"decimal", "41.729167", Axis::latitude, 41.729167},
        AngleCase{"decimal_negative", "-72.708333", Axis::longitude, -72.708333},
        AngleCase{"plus_sign", "+41.7", Axis::latitude, 41.7},
        AngleCase{"letter_n", "41.7292N", Axis::latitude, 41.7292},
        AngleCase{"letter_s_lower_case", "41.7292s", Axis::latitude, -41.7292},
        AngleCase{"letter_w", "72.7083W", Axis::longitude, -72.7083},
        AngleCase{"letter_e_lower_case", "151.21e", Axis::longitude, 151.21},
        AngleCase{"colons_with_letter", "41:43:45N", Axis::latitude, kFn31prLat},
        AngleCase{"colons_west", "72:42:30W", Axis::longitude, -(72 + 42 / 60.0 + 30 / 3600.0)},
        AngleCase{"colons_degrees_minutes_signed", "-33:52", Axis::latitude, -(33 + 52 / 60.0)},
        AngleCase{"colons_decimal_minutes", "33:52.5S", Axis::latitude, -(33 + 52.5 / 60.0)},
        AngleCase{"colons_fraction_of_second", "0:00:30.5", Axis::longitude, 30.5 / 3600.0},
        AngleCase{"fraction_of_second_begins_with_zero", "41:43:45.0625N", Axis::latitude,
                  kFn31prLat + 0.0625 / 3600},
        AngleCase{"marks_ascii", "41\u00B043'45\"N", Axis::latitude, kFn31prLat},
        AngleCase{"marks_typographic", "41\u00B043\u203245\u2033N", Axis::latitude, kFn31prLat},
        AngleCase{"marks_with_blanks", "41\u00B0 43\u2032 45\u2033 N", Axis::latitude, kFn31prLat},
        AngleCase{"marks_typographic_apostrophe_for_minutes", "41\u00B043\u201945\"N",
                  Axis::latitude, kFn31prLat},
        AngleCase{"marks_two_apostrophes_and_ordinal", "41\u00BA43'45''N", Axis::latitude,
                  kFn31prLat},
        AngleCase{"marks_degrees_only_signed", "-72.5\u00B0", Axis::longitude, -72.5},
        AngleCase{"marks_decimal_minutes", "41\u00B043.750'N", Axis::latitude, kFn31prLat},
        AngleCase{"marks_fraction_of_second_begins_with_zero", "41\u00B043'45.0625\"N",
                  Axis::latitude, kFn31prLat + 0.0625 / 3600},
        AngleCase{"blank_decimal_minutes", "41 43.750N", Axis::latitude, kFn31prLat},
        AngleCase{"blank_before_letter", "41 N", Axis::latitude, 41},
        AngleCase{"point_first", ".5", Axis::latitude, 0.5},
        AngleCase{"point_last", "7.", Axis::latitude, 7},
        AngleCase{"north_pole", "90", Axis::latitude, 90},
        AngleCase{"antimeridian_west", "-180", Axis::longitude, -180},
        AngleCase{"antimeridian_east", "180E", Axis::longitude, 180}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedAngleCase {
    const char* name;
    const char* text;
    Axis axis;
    const char* message;
};

void PrintTo(const RefusedAngleCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class AngleRefused : public ::testing::TestWithParam<RefusedAngleCase> {};

TEST_P(AngleRefused, SaysWhatIsWrong) {
    const RefusedAngleCase& c = GetParam();
    double degrees = 1234;
    Refusal refusal;
    EXPECT_FALSE(parse_angle(c.text, c.axis, degrees, refusal));
    EXPECT_EQ(refusal.text, c.text);
    EXPECT_EQ(refusal.message, c.message);
    EXPECT_EQ(degrees, 1234);
}

constexpr const char* kLatForm =
    "is not a latitude: degrees, or degrees:minutes[:seconds], signed or with N or S";
constexpr const char* kLonForm =
    "is not a longitude: degrees, or degrees:minutes[:seconds], signed or with E or W";

INSTANTIATE_TEST_SUITE_P(
    Forms, AngleRefused,
    ::testing::Values(
        RefusedAngleCase{"empty", "", Axis::latitude, kLatForm},
        RefusedAngleCase{"sign_alone", "-", Axis::latitude, kLatForm},
        RefusedAngleCase{"letter_alone", "N", Axis::latitude, kLatForm},
        RefusedAngleCase{"two_points", "1.2.3", Axis::latitude, kLatForm},
        RefusedAngleCase{"exponent", "1e5", Axis::longitude, kLonForm},
        RefusedAngleCase{"infinity", "inf", Axis::longitude,
                         "is not a longitude: its letter is E or W (longitude second)"},
        RefusedAngleCase{"not_a_number", "nan", Axis::latitude, kLatForm},
        RefusedAngleCase{"fraction_before_colon", "41.5:30", Axis::latitude, kLatForm},
        RefusedAngleCase{"fraction_before_blank", "41.5 30", Axis::latitude, kLatForm},
        RefusedAngleCase{"four_parts", "41:30:15:2", Axis::latitude, kLatForm},
        RefusedAngleCase{"four_parts_by_blanks", "41 30 15 2", Axis::latitude, kLatForm},
        RefusedAngleCase{"empty_minutes", "41::15", Axis::latitude, kLatForm},
        RefusedAngleCase{"colon_at_end", "41:", Axis::latitude, kLatForm},
        RefusedAngleCase{"double_sign", "--41", Axis::latitude, kLatForm},
        RefusedAngleCase{"blank_after_sign", "- 41", Axis::latitude, kLatForm},
        RefusedAngleCase{"marks_out_of_order", "41'43\u00B0", Axis::latitude, kLatForm},
        RefusedAngleCase{"seconds_mark_on_degrees", "41\"N", Axis::latitude, kLatForm},
        RefusedAngleCase{"marks_and_colons", "41\u00B0:43", Axis::latitude, kLatForm},
        RefusedAngleCase{"mark_alone", "\u00B0", Axis::latitude, kLatForm},
        RefusedAngleCase{"letter_of_longitude_in_latitude", "72W", Axis::latitude,
                         "is not a latitude: its letter is N or S (latitude first)"},
        RefusedAngleCase{"letter_of_latitude_in_longitude", "41N", Axis::longitude,
                         "is not a longitude: its letter is E or W (longitude second)"},
        RefusedAngleCase{"sign_and_letter", "-41N", Axis::latitude,
                         "is not a latitude: a sign or a letter, not both"},
        RefusedAngleCase{"sixty_minutes", "41:60N", Axis::latitude,
                         "is not a latitude: minutes and seconds are below 60"},
        RefusedAngleCase{"sixty_seconds", "41:30:60", Axis::longitude,
                         "is not a longitude: minutes and seconds are below 60"},
        RefusedAngleCase{"sixty_seconds_marked", "41\u00B030'60\"", Axis::longitude,
                         "is not a longitude: minutes and seconds are below 60"},
        RefusedAngleCase{"beyond_north_pole", "90.000001", Axis::latitude,
                         "is not a latitude: -90 to 90 degrees (90 S to 90 N)"},
        RefusedAngleCase{"beyond_south_pole_by_a_second", "90:00:01S", Axis::latitude,
                         "is not a latitude: -90 to 90 degrees (90 S to 90 N)"},
        RefusedAngleCase{"beyond_antimeridian", "-180.5", Axis::longitude,
                         "is not a longitude: -180 to 180 degrees (180 W to 180 E)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlaceCase {
    const char* name;
    const char* text;
    bool is_locator;
    const char* kept;  // the place's text
    double latitude, longitude;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class PlaceRead : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceRead, TakesALocatorOrAPositionInEveryForm) {
    const PlaceCase& c = GetParam();
    Place place;
    Refusal refusal;
    ASSERT_TRUE(read_place(c.text, place, refusal)) << place_refusal_text(c.text, refusal);
    EXPECT_EQ(place.is_locator, c.is_locator);
    EXPECT_EQ(place.text, c.kept);
    EXPECT_NEAR(place_point(place).latitude_deg, c.latitude, 1e-6);
    EXPECT_NEAR(place_point(place).longitude_deg, c.longitude, 1e-6);
}

constexpr double kFn31prLon = -(72 + 42 / 60.0 + 30 / 3600.0);

INSTANTIATE_TEST_SUITE_P(
    Forms, PlaceRead,
    ::testing::Values(
        PlaceCase{"locator_lower_case", "jn45ab", true, "jn45ab", 45.0625, 8.041667},
        PlaceCase{"field", "JN", true, "JN", 45, 10},
        PlaceCase{"locator_blanks_around", " \tFN31pr ", true, "FN31pr", 41.729167, -72.708333},
        PlaceCase{"decimal_blank", "41.729167 -72.708333", false, "41.729167 -72.708333", 41.729167,
                  -72.708333},
        PlaceCase{"decimal_comma", "41.729167,-72.708333", false, "41.729167,-72.708333", 41.729167,
                  -72.708333},
        PlaceCase{"pasted_comma_blank", "  41.729167, -72.708333 ", false, "41.729167, -72.708333",
                  41.729167, -72.708333},
        PlaceCase{"letters", "41.7292N 72.7083W", false, "41.7292N 72.7083W", 41.7292, -72.7083},
        PlaceCase{"colons", "41:43:45N 72:42:30W", false, "41:43:45N 72:42:30W", kFn31prLat,
                  kFn31prLon},
        PlaceCase{"marks_as_maps_print",
                  "41\u00B0 43\u2032 45\u2033 N 72\u00B0 42\u2032 30\u2033 W", false,
                  "41\u00B0 43\u2032 45\u2033 N 72\u00B0 42\u2032 30\u2033 W", kFn31prLat,
                  kFn31prLon},
        PlaceCase{"blanks_between_parts", "41 43 45 N 72 42 30 W", false, "41 43 45 N 72 42 30 W",
                  kFn31prLat, kFn31prLon},
        PlaceCase{"degrees_minutes_by_blanks_signed", "41 43.75 -72 42.5", false,
                  "41 43.75 -72 42.5", kFn31prLat, kFn31prLon},
        PlaceCase{"letter_then_comma", "41 43 45 N, 72 42 30 W", false, "41 43 45 N, 72 42 30 W",
                  kFn31prLat, kFn31prLon}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedPlaceCase {
    const char* name;
    const char* text;
    const char* told;  // as place_refusal_text() tells it
};

void PrintTo(const RefusedPlaceCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class PlaceRefused : public ::testing::TestWithParam<RefusedPlaceCase> {};

TEST_P(PlaceRefused, TellsTheWholeAndThePartAtFault) {
    const RefusedPlaceCase& c = GetParam();
    Place place;
    Refusal refusal;
    ASSERT_FALSE(read_place(c.text, place, refusal));
    EXPECT_EQ(place_refusal_text(c.text, refusal), c.told);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PlaceRefused,
    ::testing::Values(
        RefusedPlaceCase{"empty", "",
                         "\"\" is not a locator, and a position is LAT LON or LAT,LON"},
        RefusedPlaceCase{"one_number", "45.5",
                         "\"45.5\" is not a locator, and a position is LAT LON or LAT,LON"},
        RefusedPlaceCase{"locator_of_three", "FN3",
                         "\"FN3\" is not a locator: 2, 4, 6, 8, 10 or 12 characters"},
        RefusedPlaceCase{"two_places", "JN45ab FN31pr",
                         "\"JN45ab FN31pr\" is not one place: a locator, or a position LAT LON or "
                         "LAT,LON"},
        RefusedPlaceCase{"three_numbers_blanks_around", " 45 8 1 ",
                         "\" 45 8 1 \" is not a position: LAT LON or LAT,LON"},
        RefusedPlaceCase{"two_commas", "41,12,13", "\"41,12,13\" is not a position: LAT,LON"},
        RefusedPlaceCase{"longitude_a_word", "41.5 x",
                         "\"41.5 x\": \"x\" is not a longitude: its letter is E or W (longitude "
                         "second)"},
        RefusedPlaceCase{
            "latitude_past_the_pole", "90.5, 8",
            "\"90.5, 8\": \"90.5\" is not a latitude: -90 to 90 degrees (90 S to 90 N)"},
        RefusedPlaceCase{"control_bytes_shown_as_input", "41.5\x01 8",
                         "\"41.5? 8\": \"41.5?\" is not a latitude: degrees, or "
                         "degrees:minutes[:seconds], signed or with N or S"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wwl
