// The coordinate entry screen: its rows and colours, and the numbers it
// refuses, each with its message row.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "grid/pass.hpp"
#include "support/names.hpp"
#include "support/screen_text.hpp"
#include "to_locator/screen_fixture.hpp"

namespace wwl {
namespace {

using test::row_text;
using test::row_trimmed;

const std::string kPrompts[6] = {
    "Latitud    GRADOS (anteponer - si se trata de Sur) ",
    "Latitud  PRIMEROS (anteponer - si se trata de Sur) ",
    "Latitud  SEGUNDOS (anteponer - si se trata de Sur) ",
    "Longitud   GRADOS (anteponer - si se trata de Este) ",
    "Longitud PRIMEROS (anteponer - si se trata de Este) ",
    "Longitud SEGUNDOS (anteponer - si se trata de Este) ",
};

// The row of the i-th prompt when every earlier one was accepted at once.
int prompt_row(std::size_t i) {
    return static_cast<int>(i < 3 ? 5 + i : 6 + i);
}

using ToLocatorEntryTest = locator_test::CoordinateScreenTest;

TEST_F(ToLocatorEntryTest, RowsAndColours) {
    const char* typed[6] = {"41", "42", "50", "72", "43", "39"};
    backend.type(locator_test::kTypicalEntry);
    ASSERT_EQ(enter_coordinates(program), ScreenId::locator_result);
    const Screen& s = screen();
    EXPECT_EQ(row_text(s, 1), locator_test::kStars);
    EXPECT_EQ(row_text(s, 2),
              "Programa de calculo del WW Locator            by Q9ZZQ - ZQRT 905 - Octubre 2001");
    EXPECT_EQ(row_text(s, 3), locator_test::kStars);
    EXPECT_EQ(row_text(s, 4), "Poner Latitud " + std::string(66, '*'));
    EXPECT_EQ(row_text(s, 8), "Poner Longitud " + std::string(65, '*'));
    for (int r : {1, 2, 3, 4, 8}) EXPECT_TRUE(test::row_background_is(s, r, 1, 80, 1)) << r;
    for (std::size_t i = 0; i < 6; ++i) {
        const int r = prompt_row(i);
        const std::string line = kPrompts[i] + "? " + typed[i];
        const int end = static_cast<int>(line.size());
        // Index 10 shows as green (2), 6 as brown; the row beyond the typed
        // text keeps the blue of the clear.
        const int colour = i < 3 ? 2 : 6;
        EXPECT_EQ(row_trimmed(s, r), line);
        EXPECT_TRUE(test::row_background_is(s, r, 1, end, colour)) << "row " << r;
        EXPECT_TRUE(test::row_background_is(s, r, end + 1, 80, 1)) << "row " << r;
        EXPECT_EQ(test::foreground_at(s, r, 1), 15);
    }
    // Green and brown are asked for by the indexes 10 and 6.
    const std::vector<int>& index = backend.background_index_at_key;
    ASSERT_EQ(index.size(), locator_test::kTypicalEntry.size());
    for (std::size_t k = 0; k < index.size(); ++k) EXPECT_EQ(index[k], k < 9 ? 10 : 6) << k;
    EXPECT_EQ(s.row, 12);
    EXPECT_EQ(s.col, 1);
    EXPECT_EQ(s.background, 1);
}

TEST_F(ToLocatorEntryTest, TheSixNumbersAreStoredAsTyped) {
    backend.type("-0\n-30\n-0.5\n-9.5\n-15\n0\n");
    ASSERT_EQ(enter_coordinates(program), ScreenId::locator_result);
    const TypedPosition& t = program.to_locator.typed;
    EXPECT_TRUE(std::signbit(t.lat_degrees));
    EXPECT_EQ(t.lat_minutes, -30);
    EXPECT_EQ(t.lat_seconds, -0.5f);
    EXPECT_EQ(t.lon_degrees, -9.5f);
    EXPECT_EQ(t.lon_minutes, -15);
    EXPECT_EQ(t.lon_seconds, 0);
    EXPECT_EQ(locator_test::locator_of(program.to_locator.locator), "JI49VL");
}

struct RefusalCase {
    const char* name;
    std::vector<std::string> typed;  // the last one is refused
    const char* message;
};

class ToLocatorRefusalTest : public locator_test::CoordinateScreenTest,
                             public ::testing::WithParamInterface<RefusalCase> {};

float* typed_number(TypedPosition& t, std::size_t i) {
    float* numbers[6] = {&t.lat_degrees, &t.lat_minutes, &t.lat_seconds,
                         &t.lon_degrees, &t.lon_minutes, &t.lon_seconds};
    return numbers[i];
}

TEST_P(ToLocatorRefusalTest, RefusedThenAskedAgain) {
    const RefusalCase& c = GetParam();
    const std::size_t i = c.typed.size() - 1;
    *typed_number(program.to_locator.typed, i) = 7.25f;
    std::string script;
    for (const std::string& line : c.typed) script += line + "\n";
    backend.type(script);
    // The input ends at the prompt asked again.
    EXPECT_EQ(enter_coordinates(program), ScreenId::farewell);
    const int r = prompt_row(i);
    const Screen& s = screen();
    EXPECT_EQ(row_trimmed(s, r), kPrompts[i] + "? " + c.typed[i]);
    EXPECT_EQ(row_trimmed(s, r + 1), "");
    EXPECT_EQ(row_trimmed(s, r + 2), c.message);
    EXPECT_EQ(row_trimmed(s, r + 3), "Ricominciare da capo");
    EXPECT_EQ(row_text(s, r + 4).substr(0, kPrompts[i].size() + 3), kPrompts[i] + "? " + " ");
    EXPECT_EQ(*typed_number(program.to_locator.typed, i), 7.25f) << "a refused value is not stored";
}

constexpr const char* kSigns = "Los signos no coinciden";
constexpr const char* kRange = "Valor fuera de rango";

INSTANTIATE_TEST_SUITE_P(
    Entry, ToLocatorRefusalTest,
    ::testing::Values(
        // A typed -0 is negative, a plain 0 has no sign.
        RefusalCase{"minus_zero_degrees_then_plus_minutes", {"-0", "30"}, kSigns},
        RefusalCase{"minus_zero_seconds_after_plus", {"45", "30", "-0"}, kSigns},
        RefusalCase{"minus_blank_zero_minutes", {"45", "- 0"}, kSigns},
        RefusalCase{"tiny_minus_seconds_as_minus_zero", {"45", "30", "-1E-50"}, kSigns},
        RefusalCase{"plus_seconds_after_minus_degrees", {"-45", "0", "5"}, kSigns},
        RefusalCase{"plus_seconds_after_minus_minutes", {"0", "-30", "5"}, kSigns},
        RefusalCase{"east_zero_then_plus_minutes", {"0", "0", "0", "-0", "5"}, kSigns},
        // The sign is checked before the range.
        RefusalCase{"sign_checked_before_range", {"45", "-75"}, kSigns},
        RefusalCase{"sixty_minutes", {"45", "60"}, kRange},
        RefusalCase{"minus_sixty_seconds", {"-45", "-59", "-60"}, kRange},
        RefusalCase{"minutes_far_beyond_range", {"45", "6E36"}, kRange},
        RefusalCase{"latitude_over_90", {"90.5"}, kRange},
        RefusalCase{"latitude_under_minus_90", {"-91"}, kRange},
        RefusalCase{"latitude_degrees_huge", {"1E30"}, kRange},
        RefusalCase{"half_a_second_past_the_pole", {"90", "0", "0.5"}, kRange},
        RefusalCase{"sixty_minutes_below_the_pole", {"89", "60"}, kRange},
        RefusalCase{"longitude_181", {"0", "0", "0", "181"}, kRange},
        RefusalCase{"a_minute_past_the_antimeridian", {"0", "0", "0", "180", "1"}, kRange},
        RefusalCase{"longitude_minus_sixty_seconds", {"0", "0", "0", "-179", "-59", "-60"}, kRange},
        // Over the limit by the minutes alone: 89.5 degrees and 1 second are
        // within it, 30 minutes more are not.
        RefusalCase{"north_over_by_the_minutes", {"89.5", "30", "1"}, kRange},
        RefusalCase{"south_over_by_the_minutes", {"-89.5", "-30", "-1"}, kRange},
        RefusalCase{"west_over_by_the_minutes", {"0", "0", "0", "179.5", "30", "1"}, kRange},
        RefusalCase{"east_over_by_the_minutes", {"0", "0", "0", "-179.5", "-30", "-1"}, kRange}),
    test::NameOfCase());

TEST_F(ToLocatorEntryTest, TheseAreAccepted) {
    const char* entries[] = {
        "-0\n-30\n0\n-0\n-0\n-5\n",  // all negative, -0 included
        "0\n-30\n-5\n0\n30\n5\n",    // a plain 0 goes with either sign
        "90\n0\n0\n180\n0\n0\n",     // the limits themselves
        "-90\n-0\n-0\n-180\n0\n0\n",
        "89\n59\n59.99\n179\n59\n59.99\n",
        "\n\n\n\n\n\n",  // empty lines read as 0
    };
    for (const char* entry : entries) {
        test::SnapshotBackend keyboard;
        keyboard.type(entry);
        program.console.backend = &keyboard;
        EXPECT_EQ(enter_coordinates(program), ScreenId::locator_result) << entry;
    }
}

TEST_F(ToLocatorEntryTest, ARefusedNumberIsAskedForUntilAccepted) {
    backend.type("45\n-30\n30\n0\n72\n43\n39\n");
    ASSERT_EQ(enter_coordinates(program), ScreenId::locator_result);
    EXPECT_EQ(program.to_locator.typed.lat_minutes, 30);
    EXPECT_EQ(row_trimmed(screen(), 10), kPrompts[1] + "? 30");
    EXPECT_EQ(row_trimmed(screen(), 11), kPrompts[2] + "? 0");
    EXPECT_EQ(locator_test::locator_of(program.to_locator.locator), "FN35PM");
}

// Only numbers of this entry count: those left by the previous pass do not.
TEST_F(ToLocatorEntryTest, SignsAreComparedWithinThisEntryOnly) {
    TypedPosition& t = program.to_locator.typed;
    t.lat_degrees = t.lat_minutes = t.lat_seconds = -5;
    t.lon_degrees = t.lon_minutes = t.lon_seconds = 5;
    backend.type("45\n30\n0\n-72\n-43\n-39\n");
    EXPECT_EQ(enter_coordinates(program), ScreenId::locator_result);
    EXPECT_EQ(row_trimmed(screen(), 6), kPrompts[1] + "? 30");
}

}  // namespace
}  // namespace wwl
