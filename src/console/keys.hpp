// The keys that the line editor knows, as the back ends deliver them.
#pragma once

#include <optional>

#include "console/screen.hpp"

namespace wwl {

enum class KeyCode {
    character,  // a printable ASCII character, in Key::ch
    enter,      // Enter (CR), Ctrl+J (LF)
    backspace,
    del,
    left,
    right,
    home,           // Home, Ctrl+K
    end,            // End, Ctrl+N
    word_left,      // Ctrl+Left, Ctrl+B
    word_right,     // Ctrl+Right, Ctrl+F
    delete_to_end,  // Ctrl+End, Ctrl+E
    clear_line,     // Esc, Ctrl+U
    insert,         // Ins, Ctrl+R
    tab,
    break_request,  // Ctrl+C, Ctrl+Break
    ignored,        // function keys
    beep,           // Up, Down, PgUp, PgDn, Ctrl+Home, Alt+letter, Ctrl+G, Ctrl+L, stray bytes
    end_of_file,    // Ctrl+D: ends the input when the line is empty
    end_of_input,   // standard input ended
};

struct Key {
    KeyCode code = KeyCode::ignored;
    char ch = 0;
    friend bool operator==(const Key&, const Key&) = default;
};

constexpr Key character_key(char c) {
    return Key{KeyCode::character, c};
}
constexpr Key key(KeyCode code) {
    return Key{code, 0};
}

// The key of one byte of a typed text, as a plain input (a pipe, a file, a
// test's script) carries it: '\n' is Enter, '\t' Tab, 127 and 8 (Ctrl+H)
// Backspace, a printable character itself; every other byte is no key.
constexpr std::optional<Key> key_of_byte(char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '\n')
        return key(KeyCode::enter);
    if (ch == '\t')
        return key(KeyCode::tab);
    if (byte == 127 || byte == 8)
        return key(KeyCode::backspace);
    if (is_printable(ch))
        return character_key(ch);
    return std::nullopt;
}

}  // namespace wwl
