#include "logs/log_words.hpp"

#include <charconv>
#include <cstdint>

namespace wwl {

void append_number(std::string& to, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    to.append(digits, end);
}

std::string shown(std::string_view text) {
    std::string text_shown;
    append_shown(text_shown, text);
    return text_shown;
}

bool equal_in_any_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

}  // namespace wwl
