/*
 * Fixes the exact text that a single-precision number takes when written, blanks included. A
 * number is first rounded to seven significant digits, and only then is the form chosen: fixed
 * when the digits fit in seven places before or after the point, otherwise with an exponent. That
 * order is why 9999999.5 becomes 1E+07 rather than an eight-digit whole number. The tables share
 * one parameterized test and differ in the rule they press on, such as rounding, the change of
 * form, exponent digits or extreme values.
 */
#include "console/number_format.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "support/names.hpp"

namespace wwl {
namespace {

// A row holds the number and the whole text expected for it, so a single missing blank fails the
// case.
struct FormatCase {
    const char* name;
    // A float, so a literal such as 0.05f is already rounded before it is formatted. Expected
    // digits have to be worked out from that stored value, not from the literal.
    float value;
    // Starts with a minus or, for zero and positive numbers, a blank in its place, and ends with
    // one blank. No zero is written before the point, so 0.5 gives " .5 ". Negative zero is
    // written without its sign.
    const char* item;
};

// Prints the case name in place of the raw bytes that GoogleTest would show for a struct it cannot
// print.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class NumberFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormatTest, WritesTheItem) {
    // The value is added to the failure text because the case name alone does not give the number.
    EXPECT_EQ(format_number(GetParam().value), GetParam().item) << "value " << GetParam().value;
}

// Every value is written as it is stored: each literal below is rounded to
// single precision first, as the program would have it.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberFormatTest,
    ::testing::Values(FormatCase{"Zero", 0.0f, " 0 "}, FormatCase{"NegativeZero", -0.0f, " 0 "},
                      FormatCase{"Five", 5.0f, " 5 "}, FormatCase{"MinusFive", -5.0f, "-5 "},
                      FormatCase{"Half", 0.5f, " .5 "}, FormatCase{"MinusHalf", -0.5f, "-.5 "},
                      FormatCase{"SevenDigits", 45.12345f, " 45.12345 "},
                      FormatCase{"Hundred", 100.0f, " 100 "},
                      FormatCase{"SevenDigitWhole", 1234567.0f, " 1234567 "},
                      FormatCase{"EightDigitWhole", 12345678.0f, " 1.234568E+07 "},
                      FormatCase{"RaisedToTenMillion", 9999999.5f, " 1E+07 "},
                      FormatCase{"OneThird", 1.0f / 3.0f, " .3333333 "},
                      FormatCase{"TwoThirds", 2.0f / 3.0f, " .6666667 "},
                      FormatCase{"FiveHundredths", 0.05f, " .05 "},
                      FormatCase{"OneHundredThousandth", 0.00001f, " .00001 "},
                      FormatCase{"SeventhPlace", 0.0001234f, " .0001234 "},
                      FormatCase{"EighthPlace", 0.00012345f, " 1.2345E-04 "},
                      FormatCase{"MinusFiftySecondsInDegrees", -150.0f / 3600.0f, "-4.166667E-02 "},
                      FormatCase{"HundredMillionth", 0.00000001f, " 1E-08 "}),
    test::NameOfCase{});

// Halves of the 7th digit go away from zero on the exact digits of the
// stored value; a tie-to-even rounding gets the second row wrong.
INSTANTIATE_TEST_SUITE_P(
    Rounding, NumberFormatTest,
    ::testing::Values(FormatCase{"HalfAboveOdd", 1234567.5f, " 1234568 "},
                      FormatCase{"HalfAboveEven", 1234566.5f, " 1234567 "},
                      FormatCase{"NegativeHalfAwayFromZero", -1234566.5f, "-1234567 "},
                      // 9.9999996826...E-21: the raise carries through all seven nines.
                      FormatCase{"CarryThroughNines", 0x1.79ca1p-67f, " 1E-20 "},
                      // 0.100000001490116...: the digits past the 7th are cut.
                      FormatCase{"TenthCut", 0.1f, " .1 "},
                      FormatCase{"EighthDigitFourCut", 123456.74f, " 123456.7 "}),
    test::NameOfCase{});

// Where the fixed form gives way to the exponent form.
INSTANTIATE_TEST_SUITE_P(
    FormBoundaries, NumberFormatTest,
    ::testing::Values(FormatCase{"SevenDigitsBeforePoint", 9999999.0f, " 9999999 "},
                      FormatCase{"EightDigitsBeforePoint", 10000000.0f, " 1E+07 "},
                      FormatCase{"TrailingZerosWrittenBack", 1234500.0f, " 1234500 "},
                      FormatCase{"SeventhPlaceAfterPoint", 0.0000001f, " .0000001 "},
                      FormatCase{"EighthPlaceAfterPoint", 0.00000012f, " 1.2E-07 "},
                      FormatCase{"PointInside", 12.5f, " 12.5 "},
                      FormatCase{"LargeExponent", 1e38f, " 1E+38 "}),
    test::NameOfCase{});

// The exponent keeps two digits, a leading zero below 10, on both sides of 1.
INSTANTIATE_TEST_SUITE_P(ExponentDigits, NumberFormatTest,
                         ::testing::Values(FormatCase{"TenToTheEighth", 1e8f, " 1E+08 "},
                                           FormatCase{"TenToTheNinth", 1e9f, " 1E+09 "},
                                           FormatCase{"TenToTheTenth", 1e10f, " 1E+10 "},
                                           FormatCase{"TwoAndAHalfBillion", 2.5e9f, " 2.5E+09 "},
                                           FormatCase{"TenToTheMinusNinth", 1e-9f, " 1E-09 "},
                                           FormatCase{"TenToTheMinusTenth", 1e-10f, " 1E-10 "},
                                           FormatCase{"MinusTwoAndAHalfNanos", -2.5e-9f,
                                                      "-2.5E-09 "}),
                         test::NameOfCase{});

// The eighth digit is 4 for the largest value (3.4028234...), 3 for the smallest normal one
// (1.1754943...) and 4 for the smallest subnormal one (1.4012984...), so each is cut and not
// raised. The subnormal has a single significant bit, yet its stored value is still written with
// seven digits and not shortened to 1E-45.
INSTANTIATE_TEST_SUITE_P(Extremes, NumberFormatTest,
                         ::testing::Values(FormatCase{"Largest", FLT_MAX, " 3.402823E+38 "},
                                           FormatCase{"MinusLargest", -FLT_MAX, "-3.402823E+38 "},
                                           FormatCase{"SmallestNormal", FLT_MIN, " 1.175494E-38 "},
                                           FormatCase{"SmallestSubnormal",
                                                      std::numeric_limits<float>::denorm_min(),
                                                      " 1.401298E-45 "}),
                         test::NameOfCase{});

// Infinities and NaN have no digits to round, so only the outline of the item is fixed here and
// its wording is left open.
TEST(NumberFormatNonFinite, WritesAShortItemWithItsTrailingBlank) {
    for (float value :
         {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
          std::numeric_limits<float>::quiet_NaN()}) {
        const std::string item = format_number(value);
        // Three characters are the least an item can have: the place of the sign, one character of
        // content and the trailing blank, as in " 0 ".
        EXPECT_GE(item.size(), 3u);
        // The trailing blank keeps the item apart from whatever is printed behind it, just as with
        // ordinary numbers.
        EXPECT_EQ(item.back(), ' ');
    }
}

}  // namespace
}  // namespace wwl
