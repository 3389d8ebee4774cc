// Running one coordinates-to-locator pass on numbers typed as text, and
// reading its six characters back as one locator.
#pragma once

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "console/line_rules.hpp"
#include "grid/position_to_locator.hpp"

namespace wwl::locator_test {

// Degrees, minutes and seconds as typed at the three prompts of an angle.
using TypedAngle = std::array<std::string, 3>;

// What the passes of one run hold, kept from pass to pass as the program
// keeps it.
struct Pass {
    TypedPosition typed;
    LocatorCharacters locator;
    LocatorCentre coordinates;
};

// The value the console gives for a typed line, "-0" keeping its sign.
inline float typed_value(const std::string& line) {
    return read_number(line).value;
}

inline void set_typed(TypedPosition& t, const TypedAngle& lat, const TypedAngle& lon) {
    t.lat_degrees = typed_value(lat[0]);
    t.lat_minutes = typed_value(lat[1]);
    t.lat_seconds = typed_value(lat[2]);
    t.lon_degrees = typed_value(lon[0]);
    t.lon_minutes = typed_value(lon[1]);
    t.lon_seconds = typed_value(lon[2]);
}

inline void run_pass(Pass& p) {
    find_field_letters(p.typed, p.locator);
    find_square_digits(p.typed, p.locator, p.coordinates);
    find_subsquare_letters(p.typed, p.locator);
}

// A letter text shows as its capital when it is one capital and a blank; a
// digit as itself when it is a whole 0 to 9. Anything else shows as '?'.
inline char shown_letter(std::string_view letter) {
    const bool well_formed =
        letter.size() == 2 && letter[0] >= 'A' && letter[0] <= 'Z' && letter[1] == ' ';
    return well_formed ? letter[0] : '?';
}
inline char shown_digit(float digit) {
    const bool well_formed = digit >= 0 && digit <= 9 && std::trunc(digit) == digit;
    return well_formed ? static_cast<char>('0' + static_cast<int>(digit)) : '?';
}

// Positions 1 to 6 in the order the result screen shows them.
inline std::string locator_of(const LocatorCharacters& t) {
    return {shown_letter(t.lon_field_letter),     shown_letter(t.lat_field_letter),
            shown_digit(t.lon_square_value),      shown_digit(t.lat_square_value),
            shown_letter(t.lon_subsquare_letter), shown_letter(t.lat_subsquare_letter)};
}

inline std::string locator_for(Pass& p, const TypedAngle& lat, const TypedAngle& lon) {
    set_typed(p.typed, lat, lon);
    run_pass(p);
    return locator_of(p.locator);
}

}  // namespace wwl::locator_test
