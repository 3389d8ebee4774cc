// Names for what the tests try: keys, their codes and the screens as words,
// and typed texts and numbers as test names, so that a case reads like
// `NumberRulesTest.ReadsTheLine/minus_blank_12` rather than a byte dump.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.hpp"
#include "flow/screen_id.hpp"

namespace wwl {

std::string_view name_of(KeyCode code);
// A character key as the character in quotes, any other key by its name.
std::string name_of(const Key& k);
std::string names_of(const std::vector<Key>& keys);
std::string_view name_of(ScreenId id);

// How GoogleTest prints a key or a code in its messages.
void PrintTo(KeyCode code, std::ostream* os);
void PrintTo(const Key& k, std::ostream* os);
// Screens print as their names in the messages of failed checks.
void PrintTo(ScreenId id, std::ostream* os);

namespace test {

// A test name made of a text: letters and digits as they are, every other
// character as a word ("minus", "point", "blank", ...), runs of one
// character longer than four as the character and its count; "empty" for
// the empty text; a name of digits alone starts with "digits_".
std::string name_for_text(std::string_view text);
// A number as a test name: 2.5 is "2_point_5", -0.5 "minus_0_point_5".
std::string name_for_number(float value);
// The same words for a part of a longer name (`lat_90`, `value_0`), where
// digits alone cannot read as a case's index.
std::string words_for_text(std::string_view text);
std::string words_for_number(float value);

// The name generator for a suite whose cases have a `name`.
struct NameOfCase {
    template <typename Info>
    std::string operator()(const Info& info) const {
        return std::string(info.param.name);
    }
};

}  // namespace test
}  // namespace wwl
