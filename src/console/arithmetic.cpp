// The number operations and the text operations of the console.
#include "console/arithmetic.hpp"

#include <cmath>
#include <cstddef>

namespace wwl {

float truncate(float value) {
    return std::trunc(value);
}

float floor_value(float value) {
    return std::floor(value);
}

bool text_equals(std::string_view a, std::string_view b) {
    return a == b;
}

std::string substring(Console& console, std::string_view text, int start, int count,
                      Location where) {
    if (start < 1 || count < 0) {
        fatal_error(console, kIllegalCall, where);
        return {};
    }
    const auto from = static_cast<std::size_t>(start - 1);
    // A start past the end gives an empty text; without this test substr would throw
    // std::out_of_range.
    if (from >= text.size())
        return {};
    // substr shortens a count that runs past the end: from "ABCDE", start 4 and count 10 give
    // "DE".
    return std::string(text.substr(from, static_cast<std::size_t>(count)));
}

int find_text(Console& console, int start, std::string_view text, std::string_view pattern,
              Location where) {
    if (start < 1) {
        fatal_error(console, kIllegalCall, where);
        return 0;
    }
    const auto from = static_cast<std::size_t>(start - 1);
    if (text.empty() || from >= text.size())
        return 0;
    // An empty pattern matches where the search starts, but only once start is known to lie inside
    // the text.
    if (pattern.empty())
        return start;
    const std::size_t found = text.find(pattern, from);
    // find counts from the beginning of the text, not from `from`: "ABAB" with start 2 and pattern
    // "AB" finds index 2, so 3 is returned.
    return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

}  // namespace wwl
