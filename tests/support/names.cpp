#include "support/names.hpp"

#include <cstdio>
#include <cstdlib>

namespace wwl {

std::string_view name_of(KeyCode code) {
    switch (code) {
        case KeyCode::character:
            return "character";
        case KeyCode::enter:
            return "enter";
        case KeyCode::backspace:
            return "backspace";
        case KeyCode::del:
            return "del";
        case KeyCode::left:
            return "left";
        case KeyCode::right:
            return "right";
        case KeyCode::home:
            return "home";
        case KeyCode::end:
            return "end";
        case KeyCode::word_left:
            return "word_left";
        case KeyCode::word_right:
            return "word_right";
        case KeyCode::delete_to_end:
            return "delete_to_end";
        case KeyCode::clear_line:
            return "clear_line";
        case KeyCode::insert:
            return "insert";
        case KeyCode::tab:
            return "tab";
        case KeyCode::break_request:
            return "break_request";
        case KeyCode::ignored:
            return "ignored";
        case KeyCode::beep:
            return "beep";
        case KeyCode::end_of_file:
            return "end_of_file";
        case KeyCode::end_of_input:
            return "end_of_input";
    }
    return "unknown_key";
}

std::string name_of(const Key& k) {
    if (k.code == KeyCode::character)
        return std::string("'") + k.ch + "'";
    return std::string(name_of(k.code));
}

std::string names_of(const std::vector<Key>& keys) {
    std::string text;
    for (const Key& k : keys) {
        if (!text.empty())
            text += ' ';
        text += name_of(k);
    }
    return text;
}

std::string_view name_of(ScreenId id) {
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
    return "unknown_screen";
}

void PrintTo(KeyCode code, std::ostream* os) {
    *os << name_of(code);
}

void PrintTo(const Key& k, std::ostream* os) {
    *os << name_of(k);
}

void PrintTo(ScreenId id, std::ostream* os) {
    *os << name_of(id);
}

namespace test {

namespace {

bool is_letter_or_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string word_for(char c) {
    switch (c) {
        case ' ':
            return "blank";
        case '\t':
            return "tab";
        case '-':
            return "minus";
        case '+':
            return "plus";
        case '.':
            return "point";
        case ',':
            return "comma";
        case '"':
            return "quote";
        case '%':
            return "percent";
        case '&':
            return "ampersand";
        case '!':
            return "bang";
        case '#':
            return "hash";
        case '*':
            return "star";
        case '_':
            return "underscore";
        case '/':
            return "slash";
        case ':':
            return "colon";
        case '=':
            return "equals";
        case '@':
            return "at";
        case '[':
            return "bracket";
        case '{':
            return "brace";
        default:
            break;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "x%02X", static_cast<unsigned char>(c));
    return hex;
}

}  // namespace

std::string words_for_text(std::string_view text) {
    if (text.empty())
        return "empty";
    std::string raw;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        std::size_t run = 1;
        while (i + run < text.size() && text[i + run] == c) ++run;
        const std::string piece =
            is_letter_or_digit(c) ? std::string(1, c) : "_" + word_for(c) + "_";
        if (run > 4) {
            raw += "_" + piece + "_times_" + std::to_string(run) + "_";
        } else {
            for (std::size_t n = 0; n < run; ++n) raw += piece;
        }
        i += run;
    }
    // One underscore between words, none at the ends.
    std::string name;
    for (char c : raw) {
        if (c == '_' && (name.empty() || name.back() == '_'))
            continue;
        name += c;
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

std::string words_for_number(float value) {
    // The fewest digits that still read back as the value.
    char text[32] = "";
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value)
            break;
    }
    return words_for_text(text);
}

namespace {

// A name of digits alone would read as a case's index.
std::string not_an_index(std::string name) {
    if (name.find_first_not_of("0123456789") == std::string::npos)
        name = "digits_" + name;
    return name;
}

}  // namespace

std::string name_for_text(std::string_view text) {
    return not_an_index(words_for_text(text));
}

std::string name_for_number(float value) {
    return not_an_index(words_for_number(value));
}

}  // namespace test
}  // namespace wwl
