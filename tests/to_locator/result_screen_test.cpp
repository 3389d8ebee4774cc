// The locator result block below the entry lines, and the three ways on from
// its repeat prompt.
#include <gtest/gtest.h>

#include <string>

#include "support/names.hpp"
#include "support/screen_text.hpp"
#include "to_locator/screen_fixture.hpp"

namespace wwl {
namespace {

using test::row_text;
using test::row_trimmed;

using ToLocatorResultTest = locator_test::CoordinateScreenTest;

TEST_F(ToLocatorResultTest, BlockFillsRows12To23AndThePromptStandsOnRow24) {
    const Screen& s = show_typical_result();

    EXPECT_EQ(row_trimmed(s, 11), "Longitud SEGUNDOS (anteponer - si se trata de Este) ? 39");
    EXPECT_EQ(row_text(s, 12), locator_test::kStars);
    EXPECT_EQ(row_text(s, 13), " WORLD WIDE LOCATOR = F N  3  1 P R " + std::string(44, ' '));
    EXPECT_EQ(row_text(s, 14), locator_test::kStars);
    const char* positions[6] = {
        " POSIC. 1 - 1^ LETRA LONG.WWL = F ", " POSIC. 2 - 2^ LETRA LAT. WWL = N ",
        " POSIC. 3 - 1^ NUMER.LONG.WWL = 3 ", " POSIC. 4 - 2^ NUMER.LAT. WWL = 1 ",
        " POSIC. 5 - 1^ LETRA LONG.WWL = P ", " POSIC. 6 - 2^ LETRA LAT. WWL = R ",
    };
    for (int i = 0; i < 6; ++i) {
        const std::string row = row_text(s, 15 + i);
        EXPECT_EQ(row, positions[i] + std::string(46, ' '));
        EXPECT_EQ(row[32], positions[i][32]) << "the value stands in column 33";
    }
    EXPECT_EQ(row_text(s, 21), locator_test::kStars);
    EXPECT_EQ(row_text(s, 22), "            Ciao da Velantro  Q9ZZQ - ZQRT 905 - WWL --> PL08QC  " +
                                   std::string(15, ' '));
    EXPECT_EQ(row_text(s, 23), locator_test::kStars);
    EXPECT_EQ(row_text(s, 24), "Otro calculo  (S/N): ? " + std::string(57, ' '));
    EXPECT_EQ(s.row, 24);
    EXPECT_EQ(s.col, 24);
}

TEST_F(ToLocatorResultTest, SummaryIsAFullRedBarBetweenBlueRules) {
    const Screen& s = show_typical_result();
    EXPECT_TRUE(test::row_background_is(s, 13, 1, 80, 4));
    for (int r = 12; r <= 24; ++r) {
        if (r != 13) {
            EXPECT_TRUE(test::row_background_is(s, r, 1, 80, 1)) << "row " << r;
        }
        EXPECT_EQ(test::foreground_at(s, r, 2), 15) << "row " << r;
    }
}

struct WayOn {
    const char* answer;
    ScreenId next;
};

class ToLocatorRepeatTest : public locator_test::CoordinateScreenTest,
                            public ::testing::WithParamInterface<WayOn> {};

TEST_P(ToLocatorRepeatTest, LeadsOn) {
    backend.type(locator_test::kTypicalEntry + GetParam().answer + "\n");
    ASSERT_EQ(enter_coordinates(program), ScreenId::locator_result);
    EXPECT_EQ(show_locator_result(program), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(
    ToLocatorResult, ToLocatorRepeatTest,
    ::testing::Values(WayOn{"S", ScreenId::enter_coordinates},
                      WayOn{"s", ScreenId::enter_coordinates},
                      WayOn{"  s ", ScreenId::enter_coordinates}, WayOn{"N", ScreenId::second_menu},
                      WayOn{"n", ScreenId::second_menu}, WayOn{"", ScreenId::second_menu},
                      WayOn{"x", ScreenId::enter_locator}, WayOn{"SI", ScreenId::enter_locator},
                      WayOn{"no", ScreenId::enter_locator}),
    [](const auto& info) { return "answer_" + test::words_for_text(info.param.answer); });

TEST_F(ToLocatorResultTest, AnotherCalculationStartsOnAClearedScreen) {
    const std::string first = locator_test::kTypicalEntry + "S\n";
    type_then_snapshot(first);
    ASSERT_EQ(enter_coordinates(program), ScreenId::locator_result);
    ASSERT_EQ(show_locator_result(program), ScreenId::enter_coordinates);
    backend.type("-45\n");
    EXPECT_EQ(enter_coordinates(program), ScreenId::farewell);  // the input ends
    const Screen& s = backend.snapshot.value();
    EXPECT_EQ(row_text(s, 1), locator_test::kStars);
    EXPECT_EQ(row_trimmed(s, 5), "Latitud    GRADOS (anteponer - si se trata de Sur) ?");
    for (int r = 6; r <= 25; ++r) EXPECT_EQ(row_trimmed(s, r), "") << "row " << r;
    // The characters stay until a new pass replaces them.
    EXPECT_EQ(program.to_locator.locator.lon_field_letter, "F ");
}

TEST_F(ToLocatorResultTest, EveryPassShowsItsOwnCharacters) {
    type_then_snapshot(locator_test::kTypicalEntry + "S\n" + "0\n0\n0\n0\n0\n0\n");
    backend.type("N\n");
    ASSERT_EQ(enter_coordinates(program), ScreenId::locator_result);
    ASSERT_EQ(show_locator_result(program), ScreenId::enter_coordinates);
    ASSERT_EQ(enter_coordinates(program), ScreenId::locator_result);
    ASSERT_EQ(show_locator_result(program), ScreenId::second_menu);
    EXPECT_EQ(row_text(backend.snapshot.value(), 13),
              " WORLD WIDE LOCATOR = J J  0  0 A A " + std::string(44, ' '));
}

}  // namespace
}  // namespace wwl
