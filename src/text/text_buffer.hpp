// A buffer of output text that knows its end, and the number forms the
// commands' answers and messages are written in. What does not fit is not
// written: the buffer is marked full, and stays so.
#pragma once

#include <cstdint>
#include <string_view>

#include "grid/maidenhead.hpp"

namespace wwl {

struct TextBuffer {
    char* next = nullptr;  // where the next byte goes
    char* end = nullptr;   // one past the last byte there is room for
    bool full = false;     // something did not fit and was dropped
};

void put(TextBuffer& out, std::string_view text);
inline void put(TextBuffer& out, char ch) {
    if (out.full || out.next == out.end) {
        out.full = true;
        return;
    }
    *out.next++ = ch;
}

// `value` with `decimals` digits after the point, rounded to nearest.
void put_fixed(TextBuffer& out, double value, int decimals);

// A centre's angle, `ticks` of 1/`ticks_per_degree` degree, with six
// decimals: the bytes put_fixed() writes for the double ticks/ticks_per_degree,
// worked out in whole numbers.
void put_ticks(TextBuffer& out, std::int32_t ticks, int ticks_per_degree);

// The shortest text that reads back as the same double.
void put_shortest(TextBuffer& out, double value);

// A whole number, with leading zeros to `digits` digits.
void put_whole(TextBuffer& out, std::int64_t value, int digits);

// A bearing to two decimals, 0 <= b < 360 as printed.
void put_bearing(TextBuffer& out, double degrees);

// D:MM:SS with as many decimals of the second as it needs, and the
// hemisphere letter.
void put_dms(TextBuffer& out, const SexagesimalAngle& angle, char positive, char negative);

// The characters of a cell, as write_maidenhead() gives them.
void put_maidenhead(TextBuffer& out, const MaidenheadCell& cell);

// A locator as logs write it: field and square in capitals, the letters
// after them in lower case.
void put_locator(TextBuffer& out, std::string_view text);

// The text between the quotes of a JSON string: a quote and a backslash
// escaped, control bytes as \u00XX.
void put_json_string(TextBuffer& out, std::string_view text);

}  // namespace wwl
