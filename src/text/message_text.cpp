/*
 * Scans only the pattern, once from left to right, so a {} inside an inserted value stays as plain
 * text and never takes the next value.
 */
#include "text/message_text.hpp"

namespace wwl {

std::string filled(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    auto value = values.begin();
    for (std::size_t at = 0; at < pattern.size();) {
        const std::size_t hole = pattern.find("{}", at);
        if (hole == std::string_view::npos || value == values.end()) {
            text += pattern.substr(at);
            break;
        }
        text += pattern.substr(at, hole - at);
        text += *value++;
        at = hole + 2;
    }
    return text;
}

}  // namespace wwl
