/*
 * Checks the rules that turn a typed line into a number or a text, without keyboard or screen.
 * Each table row pairs a line with the expected value or the kind of refusal, and one
 * parameterized test per reader runs through the rows. Line reading is strict and refuses
 * leftovers, while the conversion at the start of a text takes what it can and always gives a
 * float. Numbers are compared by their bits, so the tables can also fix the sign of zero and the
 * direction of rounding.
 */
#include "console/line_rules.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "console/console.hpp"
#include "support/names.hpp"

namespace wwl {
namespace {

// Values are compared bit for bit, so that -0 and +0 are told apart.
::testing::AssertionResult same_float(float expected, float actual) {
    if (std::bit_cast<std::uint32_t>(expected) == std::bit_cast<std::uint32_t>(actual))
        return ::testing::AssertionSuccess();
    // Hexadecimal output shows the exact stored value, so two neighbouring floats that look alike
    // in short decimal form can be told apart.
    return ::testing::AssertionFailure()
           << "expected " << std::hexfloat << expected << ", got " << actual;
}

// ---- Number rules -------------------------------------------------------------

enum class Refusal { none, plain, overflow, type_mismatch };

struct NumberCase {
    std::string line;
    // plain stands for a refusal with no message of its own; the two other refusals each expect a
    // particular text.
    Refusal refusal;
    float value;  // when accepted
};

NumberCase reads(std::string line, float value) {
    return {std::move(line), Refusal::none, value};
}
// The value is a filler, since the test compares values only for accepted lines.
NumberCase refused(std::string line, Refusal why = Refusal::plain) {
    return {std::move(line), why, 0.0f};
}

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

// The test name comes from the typed line, so two rows of one table must not lead to the same
// name: GoogleTest rejects duplicates.
std::string number_case_name(const ::testing::TestParamInfo<NumberCase>& info) {
    return test::name_for_text(info.param.line);
}

std::string_view message_of(Refusal refusal) {
    switch (refusal) {
        case Refusal::overflow:
            return kOverflow;
        case Refusal::type_mismatch:
            return kTypeMismatch;
        // Covers none as well as plain, so an accepted line must also come back with an empty
        // message.
        default:
            return {};
    }
}

class NumberRulesTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberRulesTest, ReadsTheLine) {
    const NumberCase& c = GetParam();
    const NumberReading reading = read_number(c.line);
    // Ends the test on a mismatch, because the value means nothing when the line was refused
    // against expectation.
    ASSERT_EQ(reading.accepted, c.refusal == Refusal::none);
    EXPECT_EQ(reading.message, message_of(c.refusal));
    if (reading.accepted) {
        EXPECT_TRUE(same_float(c.value, reading.value));
    }
}

// Missing parts count as zero: a lone sign, point or exponent letter reads 0, and "1E-" reads 1.
// Blanks are skipped even inside the number, so "1 E - 2" is 1E-2, or 0.01. D marks an exponent
// just as E does.
INSTANTIATE_TEST_SUITE_P(
    DecimalForm, NumberRulesTest,
    ::testing::Values(reads("", 0.0f), reads("   ", 0.0f), reads("e", 0.0f), reads("-", 0.0f),
                      reads(".", 0.0f), reads("+", 0.0f), reads("-.E", 0.0f), reads("7", 7.0f),
                      reads("  +4 5.5 ", 45.5f), reads("- 12", -12.0f), reads("\t3\t", 3.0f),
                      reads(".5", 0.5f), reads("5.", 5.0f), reads("-.25", -0.25f),
                      reads("1E3", 1000.0f), reads("1e+3", 1000.0f), reads("25E-1", 2.5f),
                      reads("1D3", 1000.0f), reads("2.5d-1", 0.25f), reads("1 E - 2", 0.01f),
                      reads("1E", 1.0f), reads("1E-", 1.0f), reads("41.7138889", 41.7138889f)),
    number_case_name);

// Zero keeps a typed sign; a sign with no digit reads +0.
INSTANTIATE_TEST_SUITE_P(SignOfZero, NumberRulesTest,
                         ::testing::Values(reads("-0", -0.0f), reads("- 0", -0.0f),
                                           reads("-0E5", -0.0f), reads("-0.000", -0.0f),
                                           reads("0E999999999999", 0.0f), reads("-1E-50", -0.0f),
                                           reads("1E-50", 0.0f)),
                         number_case_name);

// Too large is refused, but too small is accepted as zero. The smallest float above zero is about
// 1.4013E-45 and half of it about 7.006E-46, so 7.1E-46 rounds up to it and 7E-46 down to 0.
// Twelve-digit exponents exceed a 32-bit integer and must still give the right direction. The long
// rows have 255 characters, the most the editor lets a line hold, and show that leading zeros do
// not count towards the size.
INSTANTIATE_TEST_SUITE_P(
    Range, NumberRulesTest,
    ::testing::Values(refused("1E39", Refusal::overflow), refused("-1E39", Refusal::overflow),
                      refused("1E999999999999", Refusal::overflow), reads("1E-999999999999", 0.0f),
                      reads("3.4028235E38", FLT_MAX),
                      // Just below and exactly at the midpoint between FLT_MAX and 2^128.
                      reads("340282356779733661637539395458142568447", FLT_MAX),
                      refused("340282356779733661637539395458142568448", Refusal::overflow),
                      refused(std::string(255, '9'), Refusal::overflow),
                      reads(std::string(254, '0') + "1", 1.0f),
                      reads("." + std::string(253, '0') + "1", 0.0f),
                      reads("1.4E-45", std::numeric_limits<float>::denorm_min()),
                      reads("7.1E-46", std::numeric_limits<float>::denorm_min()),
                      reads("7E-46", 0.0f)),
    number_case_name);

// The typed decimal is rounded once, to single precision: this one lies
// just above the midpoint between 1 and the next float, but so close to it
// that a rounding to double first would land on the midpoint and then tie
// down to 1.
INSTANTIATE_TEST_SUITE_P(RoundedOnce, NumberRulesTest,
                         ::testing::Values(reads("1.00000005960464478", 0x1.000002p0f),
                                           reads("1.000000059604644775390625", 1.0f)),
                         number_case_name);

// The mark must directly follow the number and end it. With % the number has to lie between -32768
// and 32767, with & in the signed 32-bit range, and a point or exponent is a type mismatch even
// when the value is whole, as in "1.%" and "1E2%". A line of the wrong shape, such as "12 %" or
// "12%%", is refused without a message. 2147483647& is in range but reads as 2147483648, because a
// float has only 24 significant bits.
INSTANTIATE_TEST_SUITE_P(
    TypeMarks, NumberRulesTest,
    ::testing::Values(
        reads("12!", 12.0f), reads("1.5#", 1.5f), reads("12%", 12.0f), reads("-32768%", -32768.0f),
        reads("32767%", 32767.0f), reads("0000000000000000000012%", 12.0f), reads("-%", 0.0f),
        refused("32768%", Refusal::type_mismatch), refused("-32769%", Refusal::type_mismatch),
        refused("1.5%", Refusal::type_mismatch), refused("1.%", Refusal::type_mismatch),
        refused("1E2%", Refusal::type_mismatch),
        refused(std::string(100, '9') + "%", Refusal::type_mismatch),
        reads("2147483647&", 2147483648.0f), reads("-2147483648&", -2147483648.0f),
        refused("2147483648&", Refusal::type_mismatch), refused("1.5&", Refusal::type_mismatch),
        refused("12 %"), refused("%"), refused("12%%"), refused("12!x")),
    number_case_name);

// &H reads hexadecimal, &O or a bare & octal. The size of the value decides its sign, not the
// number of digits: up to FFFF it is taken as signed 16-bit, so &HFFFF and &H0000FFFF are both
// 65535 - 65536 = -1. &H10000 is the first to count as 32-bit and stays 65536, and &HFFFFFFFF is
// -1 again. Anything above 32 bits overflows. &777 is 7*64 + 7*8 + 7 = 511. Blanks between digits
// and a sign in front are refused.
INSTANTIATE_TEST_SUITE_P(
    WholeForms, NumberRulesTest,
    ::testing::Values(reads("&HFFFF", -1.0f), reads("&H8000", -32768.0f), reads("&H7FFF", 32767.0f),
                      reads("&hff", 255.0f), reads("&HaB", 171.0f), reads("  &H10  ", 16.0f),
                      reads("&H0000FFFF", -1.0f), reads("&H10000", 65536.0f),
                      reads("&HFFFFFFFF", -1.0f), reads("&H80000000", -2147483648.0f),
                      refused("&H100000000", Refusal::overflow),
                      refused("&H" + std::string(60, 'F'), Refusal::overflow),
                      reads("&O177777", -1.0f), reads("&o17", 15.0f), reads("&777", 511.0f),
                      reads("&H", 0.0f), reads("&", 0.0f), refused("&H1 2"), refused("&O8"),
                      refused("&HG"), refused("-&H1")),
    number_case_name);

// After the number only blanks; anything else refuses without a message.
INSTANTIATE_TEST_SUITE_P(NotOneNumber, NumberRulesTest,
                         ::testing::Values(refused("12abc"), refused("abc"), refused("1,2"),
                                           refused("45,5"), refused("1.2.3"), refused("1-2"),
                                           refused("1E5E5"), refused("1E5.5"), refused("++1"),
                                           refused("- -1"), refused("x1")),
                         number_case_name);

// ---- Text rules ---------------------------------------------------------------

struct TextCase {
    const char* name;
    std::string line;
    bool accepted;
    // Left empty in refused rows, where it is not compared.
    std::string value;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class TextRulesTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextRulesTest, ReadsTheLine) {
    const TextCase& c = GetParam();
    const TextReading reading = read_text(c.line);
    // The line is added to the failure text because PrintTo shows only the name of the case.
    ASSERT_EQ(reading.accepted, c.accepted) << '"' << c.line << '"';
    if (reading.accepted) {
        EXPECT_EQ(reading.value, c.value);
    }
}

// A comma refuses the line unless it stands inside quotes. Quotes count only when they open the
// text, so a"b keeps its quote as an ordinary character. Between quotes blanks are kept; behind
// the closing quote only blanks or tabs may follow. Without a closing quote the text runs to the
// end of the line, including the two trailing blanks of "ab, c  ".
INSTANTIATE_TEST_SUITE_P(
    Table, TextRulesTest,
    ::testing::Values(TextCase{"BlanksAround", "  s  ", true, "s"},
                      TextCase{"TabsAround", "\t x y \t", true, "x y"},
                      TextCase{"CaseKept", "Si", true, "Si"}, TextCase{"Empty", "", true, ""},
                      TextCase{"BlanksOnly", "   ", true, ""}, TextCase{"Comma", "S,N", false, ""},
                      TextCase{"TrailingComma", "a,", false, ""},
                      TextCase{"QuotedComma", "\"a, b\"", true, "a, b"},
                      TextCase{"QuotedBlanksKept", "  \"  a  \"  ", true, "  a  "},
                      TextCase{"QuoteNotClosed", "\"ab, c  ", true, "ab, c  "},
                      TextCase{"EmptyQuotes", "\"\"", true, ""},
                      TextCase{"TextAfterClosingQuote", "\"a\"b", false, ""},
                      TextCase{"CommaAfterClosingQuote", "\"a\",b", false, ""},
                      TextCase{"TabAfterClosingQuote", "\"a\"\t", true, "a"},
                      TextCase{"QuoteInside", "a\"b", true, "a\"b"}),
    test::NameOfCase{});

// ---- The number at the start of a text ----------------------------------------

struct StartCase {
    std::string text;
    float value;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

// As with the number tables, each text has to give a name of its own.
std::string start_case_name(const ::testing::TestParamInfo<StartCase>& info) {
    return test::name_for_text(info.param.text);
}

class TextToNumberTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(TextToNumberTest, ReadsTheNumberAtTheStart) {
    // There is no refusal to check here: a text without a number, even an empty one, gives 0.
    EXPECT_TRUE(same_float(GetParam().value, text_to_number(GetParam().text)));
}

// Reading stops at the first character that does not fit, so "1.2.3" gives 1.2 and " - 3.5e1x"
// gives -35. Rows that a line read would refuse get a value here: "1.5%" is 1.5 despite the mark,
// and 1E39 becomes infinity with the sign that was typed.
INSTANTIATE_TEST_SUITE_P(
    Table, TextToNumberTest,
    ::testing::Values(StartCase{"7", 7.0f}, StartCase{"0", 0.0f}, StartCase{"X", 0.0f},
                      StartCase{"", 0.0f}, StartCase{" ", 0.0f}, StartCase{"12abc", 12.0f},
                      StartCase{"1,2", 1.0f}, StartCase{"1.2.3", 1.2f},
                      StartCase{" - 3.5e1x", -35.0f}, StartCase{"-0A", -0.0f},
                      StartCase{"12%", 12.0f}, StartCase{"1.5%", 1.5f}, StartCase{"&HFFZ", 255.0f},
                      StartCase{"1E-50", 0.0f},
                      StartCase{"1E39", std::numeric_limits<float>::infinity()},
                      StartCase{"-1E39", -std::numeric_limits<float>::infinity()}),
    start_case_name);

}  // namespace
}  // namespace wwl
