#include "console/arithmetic.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "support/console_fixture.hpp"
#include "support/names.hpp"
#include "support/screen_text.hpp"

namespace wwl {
namespace {

using test::row_text;

// A console whose fatal errors can be seen: the stop sequence's key comes
// from the script, which is empty, so it ends at once.
class ConsoleFixture : public test::ConsoleTest {
  protected:
    // The fatal error's message row is the second one: a line end comes first.
    void expect_fatal(std::string_view message) {
        EXPECT_EQ(console.ending, Ending::fatal_error);
        EXPECT_EQ(row_text(console.screen, 2).substr(0, message.size()), message);
    }
};

// ---- Whole parts ---------------------------------------------------

struct WholeCase {
    float value;
    float truncated;
    float floored;
};

void PrintTo(const WholeCase& c, std::ostream* os) {
    *os << c.value;
}

std::string whole_case_name(const ::testing::TestParamInfo<WholeCase>& info) {
    return test::name_for_number(info.param.value);
}

class WholePartTest : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholePartTest, TruncateAndFloor) {
    const WholeCase& c = GetParam();
    const float t = truncate(c.value);
    const float f = floor_value(c.value);
    EXPECT_EQ(t, c.truncated);
    EXPECT_EQ(std::signbit(t), std::signbit(c.truncated)) << "truncate(" << c.value << ")";
    EXPECT_EQ(f, c.floored);
    EXPECT_EQ(std::signbit(f), std::signbit(c.floored)) << "floor(" << c.value << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Table, WholePartTest,
    ::testing::Values(WholeCase{2.7f, 2.0f, 2.0f}, WholeCase{-2.7f, -2.0f, -3.0f},
                      WholeCase{-2.5f, -2.0f, -3.0f}, WholeCase{-0.5f, -0.0f, -1.0f},
                      WholeCase{0.5f, 0.0f, 0.0f}, WholeCase{-3.0f, -3.0f, -3.0f},
                      WholeCase{16777216.0f, 16777216.0f, 16777216.0f}),
    whole_case_name);

// ---- Texts -----------------------------------------------------------------------

TEST(TextEqualsTest, ExactBytesAndLength) {
    EXPECT_TRUE(text_equals("S", "S"));
    EXPECT_TRUE(text_equals("", ""));
    EXPECT_FALSE(text_equals("S", "s"));
    EXPECT_FALSE(text_equals("S", "S "));
    EXPECT_FALSE(text_equals(" S", "S"));
}

constexpr std::string_view kSpaced = " A B C D E F G H I J K L M N O P Q R S T U V W X Y Z ";
constexpr std::string_view kPacked = "A B C D E F G H I J K L M N O P Q R S T U V W X Y Z";

struct SubstringCase {
    std::string_view text;
    int start;
    int count;
    std::string_view result;
};

// The two alphabets by name, any other text as itself.
std::string name_of_text(std::string_view text) {
    if (text == kSpaced)
        return "spaced_alphabet";
    if (text == kPacked)
        return "packed_alphabet";
    return test::name_for_text(text);
}

void PrintTo(const SubstringCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" from " << c.start << " for " << c.count;
}

std::string substring_case_name(const ::testing::TestParamInfo<SubstringCase>& info) {
    const SubstringCase& c = info.param;
    return name_of_text(c.text) + "_from_" + std::to_string(c.start) + "_for_" +
           std::to_string(c.count);
}

class SubstringTest : public ConsoleFixture, public ::testing::WithParamInterface<SubstringCase> {};

TEST_P(SubstringTest, Cuts) {
    const SubstringCase& c = GetParam();
    EXPECT_EQ(substring(console, c.text, c.start, c.count), c.result)
        << '"' << c.text << "\" from " << c.start << " for " << c.count;
    EXPECT_EQ(console.ending, Ending::running);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SubstringTest,
    ::testing::Values(SubstringCase{"ABC", 5, 1, ""}, SubstringCase{"ABC", 4, 1, ""},
                      SubstringCase{"ABC", 3, 2, "C"}, SubstringCase{"ABC", 2, 1, "B"},
                      SubstringCase{"ABC", 1, 3, "ABC"}, SubstringCase{"ABC", 1, 0, ""},
                      SubstringCase{"", 1, 1, ""},
                      // The letters of the spaced alphabet: the first and the last.
                      SubstringCase{kSpaced, 2, 2, "A "}, SubstringCase{kSpaced, 52, 2, "Z "}),
    substring_case_name);

using SubstringLimitsTest = ConsoleFixture;

TEST_F(SubstringLimitsTest, StartBelowOne) {
    EXPECT_EQ(substring(console, "ABC", 0, 1), "");
    expect_fatal(kIllegalCall);
}

TEST_F(SubstringLimitsTest, NegativeCount) {
    EXPECT_EQ(substring(console, "ABC", 1, -1), "");
    expect_fatal(kIllegalCall);
}

struct FindCase {
    int start;
    std::string_view text;
    std::string_view pattern;
    int position;
};

void PrintTo(const FindCase& c, std::ostream* os) {
    *os << '"' << c.pattern << "\" in \"" << c.text << "\" from " << c.start;
}

std::string find_case_name(const ::testing::TestParamInfo<FindCase>& info) {
    const FindCase& c = info.param;
    return name_of_text(c.pattern) + "_in_" + name_of_text(c.text) + "_from_" +
           std::to_string(c.start);
}

class FindTextTest : public ConsoleFixture, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindTextTest, Finds) {
    const FindCase& c = GetParam();
    EXPECT_EQ(find_text(console, c.start, c.text, c.pattern), c.position)
        << '"' << c.pattern << "\" in \"" << c.text << "\" from " << c.start;
    EXPECT_EQ(console.ending, Ending::running);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FindTextTest,
    ::testing::Values(FindCase{1, "A B C", "", 1}, FindCase{5, "A B C", "", 5},
                      FindCase{6, "A B C", "", 0}, FindCase{1, "", "", 0}, FindCase{1, "", "A", 0},
                      FindCase{1, "A B C", "B", 3}, FindCase{3, "A B C", "B", 3},
                      FindCase{4, "A B C", "B", 0}, FindCase{9, "A B C", "B", 0},
                      FindCase{1, "A B C", "C D", 0}, FindCase{1, "AAB", "AB", 2},
                      FindCase{1, "A B C", "b", 0},
                      // Letter codes in the packed alphabet: 2k - 1, a blank 2, others 0.
                      FindCase{1, kPacked, "A", 1}, FindCase{1, kPacked, "Z", 51},
                      FindCase{1, kPacked, " ", 2}, FindCase{1, kPacked, "a", 0}),
    find_case_name);

using FindTextLimitsTest = ConsoleFixture;

TEST_F(FindTextLimitsTest, StartBelowOne) {
    EXPECT_EQ(find_text(console, 0, "ABC", "A"), 0);
    expect_fatal(kIllegalCall);
}

}  // namespace
}  // namespace wwl
