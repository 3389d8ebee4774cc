// Reading the screen model in tests: rows as text, attributes as colours.
#pragma once

#include <string>

#include "console/screen.hpp"

namespace wwl::test {

// Row r (from 1), all 80 characters.
inline std::string row_text(const Screen& s, int r) {
    std::string text;
    for (int c = 1; c <= kColumns; ++c) text += s.at(r, c).ch;
    return text;
}

// Row r without its trailing blanks.
inline std::string row_trimmed(const Screen& s, int r) {
    std::string text = row_text(s, r);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

inline int background_at(const Screen& s, int r, int c) {
    return background_of(s.at(r, c).attr);
}
inline int foreground_at(const Screen& s, int r, int c) {
    return foreground_of(s.at(r, c).attr);
}

// True when columns from..to of row r all have background `bg`.
inline bool row_background_is(const Screen& s, int r, int from, int to, int bg) {
    for (int c = from; c <= to; ++c)
        if (background_at(s, r, c) != bg)
            return false;
    return true;
}

}  // namespace wwl::test
