// How a typed line becomes a number or a text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wwl {

// A line is either accepted with its value, or refused, with or without a
// message line ("Overflow", "Mancata corrispondenza dei tipi", or the
// caller's own).
struct NumberReading {
    bool accepted = false;
    float value = 0.0f;
    std::string_view message;  // empty: refused without a message line
};

struct TextReading {
    bool accepted = false;
    std::string value;
};

NumberReading read_number(std::string_view line);
TextReading read_text(std::string_view line);
// The number that stands at the start of the text, 0 when none does; what
// follows it is ignored.
float text_to_number(std::string_view text);

inline constexpr std::string_view kTypeMismatch = "Mancata corrispondenza dei tipi";

}  // namespace wwl
