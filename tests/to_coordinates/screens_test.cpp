#include "flow/screens.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/number_format.hpp"
#include "console/scripted_backend.hpp"
#include "flow/program.hpp"
#include "flow/screen_transitions.hpp"
#include "grid/convert.hpp"
#include "support/names.hpp"
#include "support/screen_text.hpp"

namespace wwl {
namespace {

using test::row_background_is;
using test::row_text;
using test::row_trimmed;

const std::string kStars(80, '*');
const std::string kPrompt = "Escribir el  WW Locator con letras MAIUSCULAS :  ? ";
const std::string kDecimalLatitude = "Latitud  (+N / -S) Grados Sexadecimales = ";
const std::string kDecimalLongitude = "Longitud (+O / -E) Grados Sexadecimales = ";
const std::string kDmsLatitude = "Latitud  (+N / -S) Grados Sexagesimales = ";
const std::string kDmsLongitude = "Longitud (+O / -E) Grados Sexagesimales = ";
const std::string kFiller(22, ' ');

// A whole number as the console prints it: sign position, digits, a blank.
std::string whole(int value) {
    return (value < 0 ? "-" : " ") + std::to_string(std::abs(value)) + " ";
}

std::string bar(const std::string& label, int degrees, int minutes, int seconds) {
    return label + whole(degrees) + whole(minutes) + whole(seconds) + kFiller;
}

class LocatorScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        program.console.backend = &backend;
        start_up(program);
    }
    const Screen& screen() const { return program.console.screen; }
    // Types the lines, then shows the entry and the result.
    ScreenId convert(const std::string& typed) {
        backend.type(typed);
        EXPECT_EQ(enter_locator(program), ScreenId::coordinate_result);
        return show_coordinate_result(program);
    }
    ScriptedBackend backend;
    Program program;
};

TEST_F(LocatorScreenTest, RowsAndColoursWhenTheLocatorIsAcceptedAtOnce) {
    EXPECT_EQ(convert("KN05AA\nN\n"), ScreenId::farewell);
    EXPECT_EQ(row_text(screen(), 1), kStars);
    EXPECT_EQ(row_text(screen(), 2),
              "Programa de calculo de las coordenadas        by Q9ZZQ - ZQRT 905 - Octubre 2001");
    EXPECT_EQ(row_text(screen(), 3), kStars);
    EXPECT_EQ(row_trimmed(screen(), 4), kPrompt + "KN05AA");
    EXPECT_EQ(row_text(screen(), 5), kStars);
    EXPECT_EQ(row_trimmed(screen(), 6), kDecimalLatitude + " 45.02083");
    EXPECT_EQ(row_text(screen(), 7), kStars);
    EXPECT_EQ(row_text(screen(), 8), kStars);
    EXPECT_EQ(row_trimmed(screen(), 9), kDecimalLongitude + "-20.04167");
    EXPECT_EQ(row_text(screen(), 10), kStars);
    EXPECT_EQ(row_text(screen(), 11), kStars);
    const std::string latitude_bar = bar(kDmsLatitude, 45, 1, 15);
    EXPECT_EQ(row_text(screen(), 12), latitude_bar + "     ");
    EXPECT_EQ(row_text(screen(), 13), kStars);
    EXPECT_EQ(row_text(screen(), 14), kStars);
    const std::string longitude_bar = bar(kDmsLongitude, -20, -2, -30);
    EXPECT_EQ(row_text(screen(), 15), longitude_bar + "     ");
    EXPECT_EQ(row_text(screen(), 16), kStars);
    EXPECT_EQ(row_text(screen(), 17), kStars);
    EXPECT_EQ(row_trimmed(screen(), 18),
              "             Ciao da Velantro  Q9ZZQ - ZQRT 905 - WWL --> PL08QC");
    EXPECT_EQ(row_text(screen(), 19), kStars);
    EXPECT_EQ(row_trimmed(screen(), 20), "Otro calculo  (S/N): ? N");
    EXPECT_EQ(row_trimmed(screen(), 21), "");

    // The prompt line and the two bars are red, everything else blue.
    EXPECT_TRUE(row_background_is(screen(), 4, 1, 57, 4));
    EXPECT_TRUE(row_background_is(screen(), 4, 58, 80, 1));
    for (int r : {12, 15}) {
        EXPECT_TRUE(row_background_is(screen(), r, 1, 75, 4)) << "row " << r;
        EXPECT_TRUE(row_background_is(screen(), r, 76, 80, 1)) << "row " << r;
    }
    for (int r = 1; r <= 25; ++r) {
        if (r != 4 && r != 12 && r != 15) {
            EXPECT_TRUE(row_background_is(screen(), r, 1, 80, 1)) << "row " << r;
        }
        EXPECT_EQ(test::foreground_at(screen(), r, 1), 15) << "row " << r;
    }
}

TEST_F(LocatorScreenTest, SmallValuesInExponentFormAndZeroDegreesWithoutSign) {
    convert("JI09AX\nN\n");
    EXPECT_EQ(row_trimmed(screen(), 6), kDecimalLatitude + "-2.083333E-02");
    EXPECT_EQ(row_trimmed(screen(), 9), kDecimalLongitude + "-4.166667E-02");
    EXPECT_EQ(row_trimmed(screen(), 12), kDmsLatitude + " 0 -1 -15");
    EXPECT_EQ(row_trimmed(screen(), 15), kDmsLongitude + " 0 -2 -30");
}

class RefusedLocatorTest : public LocatorScreenTest,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedLocatorTest, RefusalShowsTheMessageAndAsksAgain) {
    const std::string typed = GetParam();
    backend.type(typed + "\nJN45AB\nN\n");
    ASSERT_EQ(enter_locator(program), ScreenId::coordinate_result);
    EXPECT_EQ(row_text(screen(), 4),
              (kPrompt + typed).append(80 - kPrompt.size() - typed.size(), ' '));
    EXPECT_EQ(row_trimmed(screen(), 5), "");
    EXPECT_EQ(row_trimmed(screen(), 6), "Locator no valido");
    EXPECT_EQ(row_trimmed(screen(), 7), "Ricominciare da capo");
    EXPECT_EQ(row_trimmed(screen(), 8), kPrompt + "JN45AB");
    EXPECT_TRUE(row_background_is(screen(), 8, 1, 57, 4));
    EXPECT_EQ(program.to_coordinates.locator_text, "JN45AB");
    EXPECT_TRUE(test::within_float_rounding(program.coordinates.latitude_deg, 45.0625));
}

INSTANTIATE_TEST_SUITE_P(NotALocator, RefusedLocatorTest,
                         ::testing::Values("", "JN4", "JN45A", "JJ 5LL", "SS00AA", "JJ00YY",
                                           "1J00AA", "JN45AB1", "JN45AB1X", "JN45AB123",
                                           "JN45AB12YA", "JN45AB12A1", "JN45AB12AB1",
                                           "JN45AB12ABXY", "JN45AB12AB1X", "JN45AB12AB123"),
                         [](const auto& info) { return test::name_for_text(info.param); });

struct RepeatCase {
    const char* answer;
    ScreenId next;
};

class RepeatAnswerTest : public LocatorScreenTest,
                         public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatAnswerTest, AnswerLeadsOn) {
    EXPECT_EQ(convert(std::string("JJ00AA\n") + GetParam().answer + "\n"), GetParam().next);
}

// Other answers switch to the coordinates conversion.
INSTANTIATE_TEST_SUITE_P(Answers, RepeatAnswerTest,
                         ::testing::Values(RepeatCase{"S", ScreenId::enter_locator},
                                           RepeatCase{"s", ScreenId::enter_locator},
                                           RepeatCase{"  s ", ScreenId::enter_locator},
                                           RepeatCase{"N", ScreenId::farewell},
                                           RepeatCase{"n", ScreenId::farewell},
                                           RepeatCase{"", ScreenId::farewell},
                                           RepeatCase{"x", ScreenId::enter_coordinates},
                                           RepeatCase{"SI", ScreenId::enter_coordinates},
                                           RepeatCase{"no", ScreenId::enter_coordinates}),
                         [](const auto& info) {
                             return "answer_" + test::words_for_text(info.param.answer);
                         });

TEST_F(LocatorScreenTest, NewLocatorOnAClearedScreen) {
    ASSERT_EQ(convert("KN05AA\nS\n"), ScreenId::enter_locator);
    convert("rr99xx\nN\n");
    EXPECT_EQ(row_trimmed(screen(), 4), kPrompt + "rr99xx");
    EXPECT_EQ(row_trimmed(screen(), 6), kDecimalLatitude + " 89.97916");
    EXPECT_EQ(row_trimmed(screen(), 9), kDecimalLongitude + "-179.9583");
    EXPECT_EQ(row_trimmed(screen(), 12), kDmsLatitude + " 89  58  45");
    EXPECT_EQ(row_trimmed(screen(), 15), kDmsLongitude + "-179 -57 -30");
    EXPECT_EQ(row_trimmed(screen(), 21), "");
}

// Eight, ten and twelve characters name the finer cells of a subsquare; the
// result shows the centre of that cell, in the same rows. JN45ab37cx runs
// from 8 1 32.5 to 8 1 33.75 East and from 45 4 29.375 to 45 4 30 North, and
// its cell 90 from 8 1 33.625 to 8 1 33.75 East and from 45 4 29.375 to
// 45 4 29.4375 North: seconds its own, not those of JN45ab37cx.
TEST_F(LocatorScreenTest, LongerLocatorsShowTheCentreOfTheirCell) {
    struct Case {
        const char* locator;
        double latitude, longitude;
        int lat_dms[3], lon_dms[3];
    };
    const Case cases[] = {
        {"JN45ab37", 45 + 262.5 / 3600, -(8 + 105.0 / 3600), {}, {-8, -1, -45}},
        {"JN45ab37cx", 45 + 269.6875 / 3600, -(8 + 93.125 / 3600), {45, 4, 30}, {-8, -1, -33}},
        {"jn45AB00AA", 45 + 150.3125 / 3600, -(8 + 0.625 / 3600), {45, 2, 30}, {-8, 0, -1}},
        {"JN45ab37cx90", 45 + 269.40625 / 3600, -(8 + 93.6875 / 3600), {45, 4, 29}, {-8, -1, -34}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locator);
        ASSERT_EQ(convert(std::string(c.locator) + "\nS\n"), ScreenId::enter_locator);
        EXPECT_EQ(row_trimmed(screen(), 4), kPrompt + c.locator);
        EXPECT_TRUE(test::within_float_rounding(program.coordinates.latitude_deg, c.latitude));
        EXPECT_TRUE(test::within_float_rounding(program.coordinates.longitude_deg, c.longitude));
        const std::string latitude = format_number(program.coordinates.latitude_deg);
        EXPECT_EQ(row_text(screen(), 6).substr(0, kDecimalLatitude.size() + latitude.size()),
                  kDecimalLatitude + latitude);
        if (c.lat_dms[0] != 0) {
            const std::string latitude_bar =
                bar(kDmsLatitude, c.lat_dms[0], c.lat_dms[1], c.lat_dms[2]);
            EXPECT_EQ(row_text(screen(), 12).substr(0, latitude_bar.size()), latitude_bar);
        }
        const std::string longitude_bar =
            bar(kDmsLongitude, c.lon_dms[0], c.lon_dms[1], c.lon_dms[2]);
        EXPECT_EQ(row_text(screen(), 15).substr(0, longitude_bar.size()), longitude_bar);
    }
}

TEST_F(LocatorScreenTest, EndOfInputAtThePromptGoesToTheFarewell) {
    backend.type("JJ00");
    EXPECT_EQ(enter_locator(program), ScreenId::farewell);
}

// ---- The reference cases ----------------------------------------------------

struct ReferenceCase {
    std::string locator;
    double latitude = 0, longitude = 0;
    int lat_dms[3] = {}, lon_dms[3] = {};
};

std::vector<ReferenceCase> read_reference_cases() {
    std::ifstream file(std::string(WWLOCATOR_TEST_DATA) + "/to_coordinates.csv");
    std::vector<ReferenceCase> cases;
    std::string line;
    std::getline(file, line);  // the heading
    while (std::getline(file, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        ReferenceCase c;
        fields >> c.locator >> c.latitude >> c.longitude >> c.lat_dms[0] >> c.lat_dms[1] >>
            c.lat_dms[2] >> c.lon_dms[0] >> c.lon_dms[1] >> c.lon_dms[2];
        if (fields)
            cases.push_back(c);
    }
    return cases;
}

std::string decimal_line(const std::string& label, double exact) {
    return label + format_number(static_cast<float>(exact));
}

TEST(ReferenceCaseTest, EveryCaseOnTheScreen) {
    const std::vector<ReferenceCase> cases = read_reference_cases();
    ASSERT_GT(cases.size(), 1000u);
    for (const ReferenceCase& c : cases) {
        SCOPED_TRACE(c.locator);
        ScriptedBackend backend(c.locator + "\nN\n");
        Program p;
        p.console.backend = &backend;
        start_up(p);
        ASSERT_EQ(enter_locator(p), ScreenId::coordinate_result);
        ASSERT_EQ(show_coordinate_result(p), ScreenId::farewell);
        const Screen& s = p.console.screen;
        EXPECT_TRUE(test::within_float_rounding(p.coordinates.latitude_deg, c.latitude));
        EXPECT_TRUE(test::within_float_rounding(p.coordinates.longitude_deg, c.longitude));
        const std::string latitude = decimal_line(kDecimalLatitude, c.latitude);
        const std::string longitude = decimal_line(kDecimalLongitude, c.longitude);
        EXPECT_EQ(row_text(s, 6).substr(0, latitude.size()), latitude);
        EXPECT_EQ(row_text(s, 9).substr(0, longitude.size()), longitude);
        const std::string latitude_bar =
            bar(kDmsLatitude, c.lat_dms[0], c.lat_dms[1], c.lat_dms[2]);
        const std::string longitude_bar =
            bar(kDmsLongitude, c.lon_dms[0], c.lon_dms[1], c.lon_dms[2]);
        EXPECT_EQ(row_text(s, 12).substr(0, latitude_bar.size()), latitude_bar);
        EXPECT_EQ(row_text(s, 15).substr(0, longitude_bar.size()), longitude_bar);
    }
}

}  // namespace
}  // namespace wwl
