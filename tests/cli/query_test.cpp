#include "cli/query.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <ostream>
#include <string>

namespace wwl {
namespace {

constexpr double kFn31prLat = 41 + 43 / 60.0 + 45 / 3600.0;
constexpr const char* kLonForm =
    "is not a longitude: degrees, or degrees:minutes[:seconds], signed or with E or W";

struct LineCase {
    const char* name;
    const char* line;
    QueryKind kind;
    double latitude, longitude;                // of the first place
    double to_latitude = 0, to_longitude = 0;  // of the second place of a distance
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class QueryLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(QueryLine, TellsTheFormByItsWords) {
    const LineCase& c = GetParam();
    Query query;
    Refusal refusal;
    ASSERT_TRUE(parse_query_line(c.line, query, refusal)) << refusal.message;
    EXPECT_EQ(query.kind, c.kind);
    EXPECT_NEAR(place_point(query.first).latitude_deg, c.latitude, 1e-6);
    EXPECT_NEAR(place_point(query.first).longitude_deg, c.longitude, 1e-6);
    if (c.kind == QueryKind::distance) {
        EXPECT_NEAR(place_point(query.second).latitude_deg, c.to_latitude, 1e-6);
        EXPECT_NEAR(place_point(query.second).longitude_deg, c.to_longitude, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, QueryLine,
    ::testing::Values(
        LineCase{"locator", "FN31pr", QueryKind::locator, 41.729167, -72.708333},
        LineCase{"locator_between_blanks", "  fn31pr\t", QueryKind::locator, 41.729167, -72.708333},
        LineCase{"lat_lon", "41.7 -72.7", QueryKind::position, 41.7, -72.7},
        LineCase{"lat_tab_lon", "-33.87\t151.21", QueryKind::position, -33.87, 151.21},
        LineCase{"lat_comma_lon", "41.7,-72.7", QueryKind::position, 41.7, -72.7},
        LineCase{"lat_comma_lon_letters", "41.7N,72.7W", QueryKind::position, 41.7, -72.7},
        LineCase{"pasted_comma_blank", "41.729167, -72.708333", QueryKind::position, 41.729167,
                 -72.708333},
        LineCase{"pasted_blank_comma", "41.729167 ,-72.708333", QueryKind::position, 41.729167,
                 -72.708333},
        LineCase{"marks", "41\u00B043'45\"N 72\u00B042'30\"W", QueryKind::position, kFn31prLat,
                 -(72 + 42 / 60.0 + 30 / 3600.0)},
        LineCase{"marks_with_blanks", "41\u00B0 43\u2032 45\u2033 N 72\u00B0 42\u2032 30\u2033 W",
                 QueryKind::position, kFn31prLat, -(72 + 42 / 60.0 + 30 / 3600.0)},
        LineCase{"marks_signed_without_letters", "41\u00B0 43' 45\" -72\u00B0 42' 30\"",
                 QueryKind::position, kFn31prLat, -(72 + 42 / 60.0 + 30 / 3600.0)},
        LineCase{"decimal_minutes_by_blanks", "41 43.750N 72 42.5W", QueryKind::position,
                 kFn31prLat, -(72 + 42.5 / 60.0)},
        LineCase{"pasted_marks_blanks_and_comma", "41\u00B0 43.75\u2032 N, 72\u00B0 42.5\u2032 W",
                 QueryKind::position, kFn31prLat, -(72 + 42.5 / 60.0)},
        LineCase{"pasted_blanks_and_comma", "41 43 45 N, 72 42 30 W", QueryKind::position,
                 kFn31prLat, -(72 + 42 / 60.0 + 30 / 3600.0)},
        LineCase{"pasted_blanks_and_comma_without_a_blank_after_it", "41 43 45 N,72 42 30 W",
                 QueryKind::position, kFn31prLat, -(72 + 42 / 60.0 + 30 / 3600.0)},
        LineCase{"distance_of_locators", "FN31pr JN45ab", QueryKind::distance, 41.729167,
                 -72.708333, 45.0625, 8.041667},
        LineCase{"distance_from_position", "41.7,-72.7 JN45ab", QueryKind::distance, 41.7, -72.7,
                 45.0625, 8.041667},
        LineCase{"distance_to_position", "JN45ab 41.7,-72.7", QueryKind::distance, 45.0625,
                 8.041667, 41.7, -72.7},
        LineCase{"distance_to_pasted_position", "JN45ab 41.7, -72.7", QueryKind::distance, 45.0625,
                 8.041667, 41.7, -72.7},
        LineCase{"distance_of_two_positions", "41.7, -72.7 -10,20", QueryKind::distance, 41.7,
                 -72.7, -10, 20},
        LineCase{"distance_from_pasted_position_with_blanks", "41 43 45 N, 72 42 30 W JN45ab",
                 QueryKind::distance, kFn31prLat, -(72 + 42 / 60.0 + 30 / 3600.0), 45.0625,
                 8.041667},
        LineCase{"distance_of_two_pasted_positions_with_blanks",
                 "41\u00B0 43.75\u2032 N, 72\u00B0 42.5\u2032 W 33\u00B0 52\u2032 S, 151\u00B0 "
                 "12\u2032 E",
                 QueryKind::distance, kFn31prLat, -(72 + 42.5 / 60.0), -(33 + 52 / 60.0), 151.2}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedLineCase {
    const char* name;
    const char* line;
    const char* text;
    const char* message;
};

void PrintTo(const RefusedLineCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class QueryLineRefused : public ::testing::TestWithParam<RefusedLineCase> {};

TEST_P(QueryLineRefused, QuotesTheWordThatIsWrong) {
    const RefusedLineCase& c = GetParam();
    Query query;
    Refusal refusal;
    EXPECT_FALSE(parse_query_line(c.line, query, refusal));
    EXPECT_EQ(refusal.text, c.text);
    EXPECT_EQ(refusal.message, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, QueryLineRefused,
    ::testing::Values(
        RefusedLineCase{"locator_of_three", "FN3", "FN3",
                        "is not a locator: 2, 4, 6, 8, 10 or 12 characters"},
        RefusedLineCase{"latitude_alone", "41.7", "41.7",
                        "is not a locator, and a position is LAT LON or LAT,LON"},
        RefusedLineCase{"distance_to_latitude_alone", "FN31pr 41.7", "41.7",
                        "is neither a locator nor a LAT,LON position"},
        RefusedLineCase{"longitude_not_an_angle", "41 foo", "foo",
                        "is not a longitude: its letter is E or W (longitude second)"},
        RefusedLineCase{"comma_without_longitude", "41.7,", "41.7,", "is not a position: LAT,LON"},
        RefusedLineCase{"comma_without_latitude", ", -72.7", ", -72.7",
                        "is not a position: LAT,LON"},
        RefusedLineCase{"two_commas", "41.7,-72.7,3", "41.7,-72.7,3", "is not a position: LAT,LON"},
        RefusedLineCase{"three_numbers", "1 2 3", "1 2 3", "is not a position: LAT LON or LAT,LON"},
        RefusedLineCase{"pasted_latitude_with_the_letter_of_a_longitude", "41 43 45 E, 72 42 30 W",
                        "41 43 45 E", "is not a latitude: its letter is N or S (latitude first)"},
        RefusedLineCase{"lat_lon_and_a_number", "41.7 -72.7 3", "-72.7 3", kLonForm},
        RefusedLineCase{"three_places", "FN31pr JN45ab IO91wm", "",
                        "a query is a locator, a position (LAT LON) or two places (FROM TO)"},
        RefusedLineCase{"distance_to_wrong_field", "FN31pr ZZ99", "ZZ99",
                        "is not a locator: characters 1 and 2 are letters A to R"},
        RefusedLineCase{"latitude_beyond_pole", "91 10", "91",
                        "is not a latitude: -90 to 90 degrees (90 S to 90 N)"},
        RefusedLineCase{"longitude_beyond_antimeridian", "10 181", "181",
                        "is not a longitude: -180 to 180 degrees (180 W to 180 E)"},
        RefusedLineCase{"locator_padded_with_digits",
                        "FN31pr45ab00000000000000000000000000000000000000000000000000000000",
                        "FN31pr45ab00000000000000000000000000000000000000000000000000000000",
                        "is too long for a locator or a position"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wwl

namespace wwl {
namespace {

// Decimals of up to 15 digits are read without from_chars: the same double.
TEST(AngleDecimals, ReadAsFromCharsReadsThem) {
    std::uint64_t seed = 7;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        // 0 to 179 degrees and 0 to 12 decimals: at most 15 digits.
        std::string text = std::to_string((seed >> 40) % 180);
        const int decimals = static_cast<int>((seed >> 59) % 13);
        if (decimals > 0) {
            std::string fraction = std::to_string((seed >> 8) % 10000000000000u);
            fraction.insert(0, 13 - fraction.size(), '0');
            text += "." + fraction.substr(0, static_cast<std::size_t>(decimals));
        }
        double want = 0;
        std::from_chars(text.data(), text.data() + text.size(), want);
        double got = -1;
        Refusal refusal;
        ASSERT_TRUE(parse_angle(text, Axis::longitude, got, refusal)) << text;
        ASSERT_EQ(got, want) << text;
    }
}

}  // namespace
}  // namespace wwl

namespace wwl {
namespace {

bool same_place(const Place& a, const Place& b) {
    const auto bits = [](double v) {
        std::uint64_t u = 0;
        std::memcpy(&u, &v, sizeof u);
        return u;
    };
    const GeodeticPoint a_point = place_point(a);
    const GeodeticPoint b_point = place_point(b);
    return a.is_locator == b.is_locator && a.text == b.text &&
           bits(a_point.latitude_deg) == bits(b_point.latitude_deg) &&
           bits(a_point.longitude_deg) == bits(b_point.longitude_deg) &&
           (!a.is_locator || (a.cell.west == b.cell.west && a.cell.south == b.cell.south &&
                              a.cell.length == b.cell.length));
}

// Lines made of the pieces queries are made of, and of pieces that break
// them: where the quick reader answers, the full reader gives the same query.
TEST(QuickQueryReader, AnswersAsTheFullReaderWhereverItAnswers) {
    const char* const pieces[] = {"4",   "1",  "7",  "9",  "0",  "5",  ".",        ".0625", ":",
                                  ":",   "-",  "+",  "N",  "s",  "E",  "w",        " ",     " ",
                                  "\t",  ",",  "FN", "31", "pr", "JN", "45",       "ab",    "x",
                                  "180", "90", "60", "59", "'",  "\"", "\xC2\xB0", "\x01",  "e"};
    std::uint32_t seed = 2026;
    std::int64_t answered = 0;
    for (int n = 0; n < 300000; ++n) {
        std::string line;
        seed = seed * 1664525u + 1013904223u;
        const int count = 1 + static_cast<int>((seed >> 24) % 12);
        for (int i = 0; i < count; ++i) {
            seed = seed * 1664525u + 1013904223u;
            line += pieces[(seed >> 16) % std::size(pieces)];
        }
        Query quick;
        if (!parse_common_query_line(line, quick))
            continue;
        ++answered;
        Query full;
        Refusal refusal;
        ASSERT_TRUE(parse_any_query_line(line, full, refusal)) << '"' << line << '"';
        ASSERT_EQ(quick.kind, full.kind) << line;
        ASSERT_TRUE(same_place(quick.first, full.first)) << line;
        if (quick.kind == QueryKind::distance) {
            ASSERT_TRUE(same_place(quick.second, full.second)) << line;
        }
    }
    EXPECT_GT(answered, 1000);  // the pieces do make queries it reads
}

}  // namespace
}  // namespace wwl
