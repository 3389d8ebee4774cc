// Checking and decoding a typed locator.
#include "to_coordinates/decode.hpp"

#include <algorithm>

#include "console/arithmetic.hpp"
#include "console/line_rules.hpp"

namespace wwl {

namespace {

// Compares plain byte ranges, so the locale has no say; a digit or other byte comes back
// unchanged, which lets digit_value_at() share capital_at().
char capital_of(char ch) {
    return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

bool is_letter_up_to(char ch, char last) {
    const char capital = capital_of(ch);
    return capital >= 'A' && capital <= last;
}

bool is_digit(char ch) {
    return ch >= '0' && ch <= '9';
}

// The character at `position` (from 1) of the locator, in capitals: the
// lookup is exact, so small letters are raised before it.
std::string capital_at(Program& p, int position) {
    std::string ch = substring(p.console, p.to_coordinates.locator_text, position, 1);
    std::transform(ch.begin(), ch.end(), ch.begin(), capital_of);
    return ch;
}

// With kPackedAlphabet as the lookup text, C or c gives 5: the third letter, with a space between
// neighbours, is at 2 * 3 - 1. The steps in centre.cpp compare with numbers built by the same
// rule.
float letter_code_at(Program& p, int position) {
    return static_cast<float>(
        find_text(p.console, 1, p.to_coordinates.lookup_text, capital_at(p, position)));
}

float digit_value_at(Program& p, int position) {
    return text_to_number(capital_at(p, position));
}

}  // namespace

std::optional<std::string_view> check_locator(const std::string& text) {
    const std::size_t length = text.size();
    // Lengths 0, 1, 3 and 5 end here, so each index used below lies inside the text.
    if (length != 2 && length != 4 && length < 6)
        return kLocatorInvalid;
    if (!is_letter_up_to(text[0], 'R') || !is_letter_up_to(text[1], 'R'))
        return kLocatorInvalid;
    if (length >= 4 && (!is_digit(text[2]) || !is_digit(text[3])))
        return kLocatorInvalid;
    if (length >= 6 && (!is_letter_up_to(text[4], 'X') || !is_letter_up_to(text[5], 'X')))
        return kLocatorInvalid;
    return std::nullopt;
}

void decode_locator(Program& p) {
    ToCoordinatesState& s = p.to_coordinates;
    // All six positions are decoded even for a short locator; locator_length then tells the steps
    // in centre.cpp what to use. With 2 they ignore the square and subsquare values.
    s.lon_field_code = letter_code_at(p, 1);
    s.lat_field_code = letter_code_at(p, 2);
    s.lon_square_digit = digit_value_at(p, 3);
    s.lat_square_digit = digit_value_at(p, 4);
    s.lon_subsquare_code = letter_code_at(p, 5);
    s.lat_subsquare_code = letter_code_at(p, 6);
    // Characters after the sixth are never looked at.
    s.locator_length = static_cast<int>(std::min<std::size_t>(s.locator_text.size(), 6));
}

}  // namespace wwl
