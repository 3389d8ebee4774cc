// The keys that the line editor knows, as the back ends deliver them.
#pragma once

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

}  // namespace wwl
