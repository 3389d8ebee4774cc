#include "logs/log_words.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace wwl {

void append_number(std::string& to, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    to.append(digits, end);
}

void append_shown(std::string& to, std::string_view text) {
    const std::size_t shown = std::min(text.size(), kShownBytes);
    for (std::size_t i = 0; i < shown; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        to += (byte < 0x20 || byte == 0x7f) ? '?' : text[i];
    }
    if (shown < text.size())
        to += "...";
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
