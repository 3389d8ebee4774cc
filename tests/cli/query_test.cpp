#include "cli/query.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <ostream>
#include <string>

#include "support/names.hpp"

namespace wwl {
namespace {

struct AngleCase {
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

INSTANTIATE_TEST_SUITE_P(
    Forms, AngleAccepted,
    ::testing::Values(AngleCase{"41.729167", Axis::latitude, 41.729167},
                      AngleCase{"-72.708333", Axis::longitude, -72.708333},
                      AngleCase{"+41.7", Axis::latitude, 41.7},
                      AngleCase{"41.7292N", Axis::latitude, 41.7292},
                      AngleCase{"41.7292s", Axis::latitude, -41.7292},
                      AngleCase{"72.7083W", Axis::longitude, -72.7083},
                      AngleCase{"151.21e", Axis::longitude, 151.21},
                      AngleCase{"41:43:45N", Axis::latitude, 41 + 43 / 60.0 + 45 / 3600.0},
                      AngleCase{"72:42:30W", Axis::longitude, -(72 + 42 / 60.0 + 30 / 3600.0)},
                      AngleCase{"-33:52", Axis::latitude, -(33 + 52 / 60.0)},
                      AngleCase{"33:52.5S", Axis::latitude, -(33 + 52.5 / 60.0)},
                      AngleCase{"0:00:30.5", Axis::longitude, 30.5 / 3600.0},
                      AngleCase{".5", Axis::latitude, 0.5}, AngleCase{"7.", Axis::latitude, 7},
                      AngleCase{"90", Axis::latitude, 90}, AngleCase{"-180", Axis::longitude, -180},
                      AngleCase{"180E", Axis::longitude, 180}),
    [](const auto& info) {
        const char* axis = info.param.axis == Axis::latitude ? "lat_" : "lon_";
        return axis + test::words_for_text(info.param.text);
    });

struct RefusedAngleCase {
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
        RefusedAngleCase{"", Axis::latitude, kLatForm},
        RefusedAngleCase{"-", Axis::latitude, kLatForm},
        RefusedAngleCase{"N", Axis::latitude, kLatForm},
        RefusedAngleCase{"1.2.3", Axis::latitude, kLatForm},
        RefusedAngleCase{"1e5", Axis::longitude, kLonForm},
        RefusedAngleCase{"inf", Axis::longitude,
                         "is not a longitude: its letter is E or W (longitude second)"},
        RefusedAngleCase{"nan", Axis::latitude, kLatForm},
        RefusedAngleCase{"41.5:30", Axis::latitude, kLatForm},
        RefusedAngleCase{"41:30:15:2", Axis::latitude, kLatForm},
        RefusedAngleCase{"41::15", Axis::latitude, kLatForm},
        RefusedAngleCase{"41 N", Axis::latitude, kLatForm},
        RefusedAngleCase{"--41", Axis::latitude, kLatForm},
        RefusedAngleCase{"72W", Axis::latitude,
                         "is not a latitude: its letter is N or S (latitude first)"},
        RefusedAngleCase{"41N", Axis::longitude,
                         "is not a longitude: its letter is E or W (longitude second)"},
        RefusedAngleCase{"-41N", Axis::latitude, "is not a latitude: a sign or a letter, not both"},
        RefusedAngleCase{"41:60N", Axis::latitude,
                         "is not a latitude: minutes and seconds are below 60"},
        RefusedAngleCase{"41:30:60", Axis::longitude,
                         "is not a longitude: minutes and seconds are below 60"},
        RefusedAngleCase{"90.000001", Axis::latitude,
                         "is not a latitude: -90 to 90 degrees (90 S to 90 N)"},
        RefusedAngleCase{"90:00:01S", Axis::latitude,
                         "is not a latitude: -90 to 90 degrees (90 S to 90 N)"},
        RefusedAngleCase{"-180.5", Axis::longitude,
                         "is not a longitude: -180 to 180 degrees (180 W to 180 E)"}),
    [](const auto& info) {
        return test::name_for_text(info.param.text) + "_" + std::to_string(info.index);
    });

struct LineCase {
    const char* line;
    QueryKind kind;
    double latitude, longitude;  // of the first place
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
    EXPECT_NEAR(query.first.point.latitude_deg, c.latitude, 1e-6);
    EXPECT_NEAR(query.first.point.longitude_deg, c.longitude, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, QueryLine,
    ::testing::Values(LineCase{"FN31pr", QueryKind::locator, 41.729167, -72.708333},
                      LineCase{"  fn31pr\t", QueryKind::locator, 41.729167, -72.708333},
                      LineCase{"41.7 -72.7", QueryKind::position, 41.7, -72.7},
                      LineCase{"-33.87\t151.21", QueryKind::position, -33.87, 151.21},
                      LineCase{"41.7,-72.7", QueryKind::position, 41.7, -72.7},
                      LineCase{"41.7N,72.7W", QueryKind::position, 41.7, -72.7},
                      LineCase{"FN31pr JN45ab", QueryKind::distance, 41.729167, -72.708333},
                      LineCase{"41.7,-72.7 JN45ab", QueryKind::distance, 41.7, -72.7},
                      LineCase{"JN45ab 41.7,-72.7", QueryKind::distance, 45.0625, 8.041667}),
    [](const auto& info) { return test::name_for_text(info.param.line); });

struct RefusedLineCase {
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
        RefusedLineCase{"FN3", "FN3", "is not a locator: 2, 4, 6, 8, 10 or 12 characters"},
        RefusedLineCase{"41.7", "41.7", "is not a locator, and a position is LAT LON or LAT,LON"},
        RefusedLineCase{"FN31pr 41.7", "41.7", "is neither a locator nor a LAT,LON position"},
        RefusedLineCase{"41.7,-72.7,3", "41.7,-72.7,3", "is not a position: LAT,LON"},
        RefusedLineCase{"41.7 -72.7 3", "",
                        "a query is a locator, a position (LAT LON) or two places (FROM TO)"},
        RefusedLineCase{"FN31pr ZZ99", "ZZ99",
                        "is not a locator: characters 1 and 2 are letters A to R"},
        RefusedLineCase{"91 10", "91", "is not a latitude: -90 to 90 degrees (90 S to 90 N)"},
        RefusedLineCase{"10 181", "181",
                        "is not a longitude: -180 to 180 degrees (180 W to 180 E)"},
        RefusedLineCase{"FN31pr45ab00000000000000000000000000000000000000000000000000000000",
                        "FN31pr45ab00000000000000000000000000000000000000000000000000000000",
                        "is too long for a locator or a position"}),
    [](const auto& info) { return test::name_for_text(info.param.line); });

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
