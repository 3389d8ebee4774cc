// A gtest parameter name from a query's text: letters and digits kept,
// signs and commas spelt out, everything else an underscore; "empty" for the
// empty text.
#pragma once

#include <string>
#include <string_view>

namespace wwl::test {

inline std::string name_of(std::string_view text) {
    std::string name;
    for (const char ch : text) {
        const bool keep =
            (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        if (keep)
            name += ch;
        else if (ch == '-')
            name += "minus";
        else if (ch == '+')
            name += "plus";
        else if (ch == ',')
            name += "_comma_";
        else
            name += '_';
    }
    return name.empty() ? "empty" : name;
}

}  // namespace wwl::test
