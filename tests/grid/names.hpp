// Test names from what a case types: letters and digits as they are, a blank
// as "_", a minus as "m", a point as "p", a quotation mark as "quote", any
// other character by its code; the empty text as "empty".
#pragma once

#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include "flow/screen_id.hpp"

namespace wwl::test {

inline std::string name_of_text(std::string_view text) {
    if (text.empty())
        return "empty";
    std::string name;
    for (const char ch : text) {
        if (std::isalnum(static_cast<unsigned char>(ch)))
            name += ch;
        else if (ch == ' ')
            name += '_';
        else if (ch == '-')
            name += 'm';
        else if (ch == '.')
            name += 'p';
        else if (ch == '"')
            name += "quote";
        else {
            char code[8];
            std::snprintf(code, sizeof code, "x%02X", static_cast<unsigned char>(ch));
            name += code;
        }
    }
    return name;
}

// A number as a name: "45p5", "m0p03125".
inline std::string name_of_number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return name_of_text(text);
}

}  // namespace wwl::test

namespace wwl {

inline const char* screen_name(ScreenId id) {
    switch (id) {
        case ScreenId::first_menu:
            return "first_menu";
        case ScreenId::second_menu:
            return "second_menu";
        case ScreenId::enter_coordinates:
            return "enter_coordinates";
        case ScreenId::locator_result:
            return "locator_result";
        case ScreenId::enter_locator:
            return "enter_locator";
        case ScreenId::coordinate_result:
            return "coordinate_result";
        case ScreenId::farewell:
            return "farewell";
        case ScreenId::ended:
            return "ended";
    }
    return "?";
}

// Screens print as their names in the messages of failed checks.
inline void PrintTo(ScreenId id, std::ostream* out) {
    *out << screen_name(id);
}

}  // namespace wwl
