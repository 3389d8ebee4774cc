// How a message shows a user's input: valid UTF-8 out of any bytes in, cut
// where a character ends.
#include "text/shown_input.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/names.hpp"
#include "text/text_buffer.hpp"

namespace wwl {
namespace {

struct ShownCase {
    const char* name;
    std::string text;
    std::string shown;
};

void PrintTo(const ShownCase& c, std::ostream* os) {
    *os << c.name;
}

// Two bytes short of the forty shown, so a four-byte character after it would end at byte 42 and
// must be dropped whole. With two letters fewer it ends at byte 40 and stays.
const std::string k38(38, 'A');

class ShownInput : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownInput, IsTheRulesText) {
    // The "x" already there must survive: append_shown adds to the string and does not replace it.
    std::string appended = "x";
    append_shown(appended, GetParam().text);
    EXPECT_EQ(appended, "x" + GetParam().shown);
    // Enough for the longest text expected, 40 bytes and three dots.
    char room[64];
    TextBuffer out{room, room + sizeof room};
    put_shown(out, GetParam().text);
    EXPECT_EQ(std::string(room, out.next), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownInput,
    testing::Values(
        ShownCase{"plain", "FN31pr", "FN31pr"}, ShownCase{"empty", "", ""},
        ShownCase{"quote", "FN3\xC3\xA9\"x", "FN3\xC3\xA9?x"},
        ShownCase{"backslash_and_apostrophe", "a\\b'c", "a\\b'c"},
        ShownCase{"control_bytes", std::string("F\0N\x01\x1B[1m\t\x7F", 10), "F?N??[1m??"},
        ShownCase{"c1_control", "a\xC2\x85z", "a??z"},
        ShownCase{"lone_continuation_byte", "a\x80z", "a?z"},
        ShownCase{"overlong_slash", "a\xC0\xAFz", "a??z"},
        ShownCase{"surrogate", "a\xED\xA0\x80z", "a???z"},
        ShownCase{"beyond_the_last_code_point", "a\xF4\x90\x80\x80z", "a????z"},
        ShownCase{"character_cut_off_at_the_end", "ab\xE2\x82", "ab??"},
        ShownCase{"four_byte_character_whole", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        ShownCase{"forty_bytes_whole", std::string(40, 'B'), std::string(40, 'B')},
        ShownCase{"forty_one_bytes_cut", std::string(41, 'B'), std::string(40, 'B') + "..."},
        ShownCase{"four_byte_character_at_the_cut", k38 + "\xF0\x9F\x98\x80", k38 + "..."},
        ShownCase{"four_byte_character_ending_at_the_cut", k38.substr(2) + "\xF0\x9F\x98\x80z",
                  k38.substr(2) + "\xF0\x9F\x98\x80..."},
        ShownCase{"invalid_byte_at_the_cut", std::string(39, 'B') + "\xFF\xFF",
                  std::string(39, 'B') + "?..."},
        ShownCase{"very_long", std::string(100000, 'C'), std::string(40, 'C') + "..."}),
    test::NameOfCase{});

// A name (a file's, a host's) is shown whole when the message asks for it.
TEST(ShownInput, WholeWhenAskedForAllOfIt) {
    // The path has 71 bytes, well past the usual forty. Passing its size as the limit keeps it
    // whole, yet the invalid 0xFF still becomes a question mark.
    const std::string path = "/" + std::string(60, 'd') + "/l\xC3\xB6g\xFF.adi";
    std::string shown;
    append_shown(shown, path, path.size());
    EXPECT_EQ(shown, "/" + std::string(60, 'd') + "/l\xC3\xB6g?.adi");
}

}  // namespace
}  // namespace wwl
