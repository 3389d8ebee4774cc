#include "logs/log_words.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "text/text_buffer.hpp"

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

std::string shown_whole(std::string_view path) {
    std::string text_shown;
    append_shown(text_shown, path, path.size());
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

std::string aligned(const std::vector<std::vector<std::string>>& rows,
                    const std::vector<bool>& right) {
    std::vector<std::size_t> width(right.size(), 0);
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], row[c].size());
    std::string text;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                line += "  ";
            const std::string pad(width[c] - row[c].size(), ' ');
            line += right[c] ? pad + row[c] : row[c] + (c + 1 < row.size() ? pad : "");
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        text += line;
        text += '\n';
    }
    return text;
}

void put_json(std::string& to, std::string_view text) {
    std::string room(text.size() * 6 + 2, '\0');
    TextBuffer out{room.data(), room.data() + room.size(), false};
    put(out, '"');
    put_json_string(out, text);
    put(out, '"');
    to.append(room.data(), out.next);
}

}  // namespace wwl
