// The key decoder: control bytes by a table, escape sequences in their CSI
// (ESC [) and SS3 (ESC O) forms with the xterm modifier parameter, Ctrl+Z
// noted for the back end, and a beep for everything that is not a key of the
// line editor.
#include "terminal/key_decoder.hpp"

#include <array>
#include <optional>

namespace wwl {

namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kCtrlZ = 0x1A;
constexpr std::size_t kLongestSequence = 32;
// The xterm modifier parameter: 1 + shift 1, alt 2, ctrl 4.
constexpr int kNoModifier = 1;
constexpr int kCtrl = 5;

// The control bytes that are keys of their own; every other one beeps.
std::optional<KeyCode> control_key(unsigned char byte) {
    switch (byte) {
        case 0x02:  // Ctrl+B
            return KeyCode::word_left;
        case 0x03:  // Ctrl+C: ISIG is off, so it arrives as a byte
            return KeyCode::break_request;
        case 0x04:  // Ctrl+D
            return KeyCode::end_of_file;
        case 0x05:  // Ctrl+E
            return KeyCode::delete_to_end;
        case 0x06:  // Ctrl+F
            return KeyCode::word_right;
        case 0x08:  // Ctrl+H, the Backspace of some terminals
        case 0x7F:
            return KeyCode::backspace;
        case 0x09:
            return KeyCode::tab;
        case 0x0A:  // LF, Ctrl+J: the Enter of some terminals and of type-ahead
            return KeyCode::enter;
        case 0x0B:  // Ctrl+K
            return KeyCode::home;
        case 0x0D:
            return KeyCode::enter;
        case 0x0E:  // Ctrl+N
            return KeyCode::end;
        case 0x12:  // Ctrl+R
            return KeyCode::insert;
        case 0x15:  // Ctrl+U
            return KeyCode::clear_line;
        default:
            return std::nullopt;
    }
}

// A key that a sequence names: what it is alone and with Ctrl held. Any
// other modifier makes it beep, except on the ignored function keys.
struct SequenceKey {
    char final_byte;
    int number;  // the first parameter of a "~" key; 0 for the others
    KeyCode plain;
    KeyCode with_ctrl;
};

constexpr KeyCode kBeep = KeyCode::beep;
constexpr KeyCode kIgnored = KeyCode::ignored;

constexpr SequenceKey kCsiKeys[] = {
    {'A', 0, kBeep, kBeep},  // Up
    {'B', 0, kBeep, kBeep},  // Down
    {'C', 0, KeyCode::right, KeyCode::word_right},
    {'D', 0, KeyCode::left, KeyCode::word_left},
    {'H', 0, KeyCode::home, kBeep},  // Ctrl+Home beeps
    {'F', 0, KeyCode::end, KeyCode::delete_to_end},
    {'E', 0, kBeep, kBeep},  // the keypad's middle key
    {'P', 0, kIgnored, kIgnored},
    {'Q', 0, kIgnored, kIgnored},
    {'R', 0, kIgnored, kIgnored},
    {'S', 0, kIgnored, kIgnored},
    {'~', 1, KeyCode::home, kBeep},
    {'~', 7, KeyCode::home, kBeep},
    {'~', 2, KeyCode::insert, kBeep},
    {'~', 3, KeyCode::del, kBeep},
    {'~', 4, KeyCode::end, KeyCode::delete_to_end},
    {'~', 8, KeyCode::end, KeyCode::delete_to_end},
    {'~', 5, kBeep, kBeep},  // PgUp
    {'~', 6, kBeep, kBeep},  // PgDn
};

// ESC O: the arrows, Home, End and F1-F4 of application mode, and the
// Ctrl+arrows of rxvt in lower case.
constexpr SequenceKey kSs3Keys[] = {
    {'A', 0, kBeep, kBeep},
    {'B', 0, kBeep, kBeep},
    {'C', 0, KeyCode::right, KeyCode::word_right},
    {'D', 0, KeyCode::left, KeyCode::word_left},
    {'H', 0, KeyCode::home, kBeep},
    {'F', 0, KeyCode::end, KeyCode::delete_to_end},
    {'P', 0, kIgnored, kIgnored},
    {'Q', 0, kIgnored, kIgnored},
    {'R', 0, kIgnored, kIgnored},
    {'S', 0, kIgnored, kIgnored},
    {'a', 0, kBeep, kBeep},
    {'b', 0, kBeep, kBeep},
    {'c', 0, KeyCode::word_right, KeyCode::word_right},
    {'d', 0, KeyCode::word_left, KeyCode::word_left},
};

// F1-F20 as "~" sequences: 11-15, 17-21, 23-26, 28-29, 31-34.
bool is_function_key_number(int n) {
    return (n >= 11 && n <= 34) && n != 16 && n != 22 && n != 27 && n != 30;
}

// The numbers of a parameter text "n;m"; nothing when it holds anything
// else (private markers, sub-parameters, intermediates).
std::optional<std::array<int, 2>> parse_parameters(const std::string& text) {
    std::array<int, 2> numbers{0, 0};
    std::size_t index = 0;
    for (char c : text) {
        if (c == ';') {
            if (++index >= numbers.size())
                return std::nullopt;
        } else if (c >= '0' && c <= '9') {
            numbers[index] = numbers[index] * 10 + (c - '0');
            if (numbers[index] > 999)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return numbers;
}

KeyCode with_modifier(const SequenceKey& k, int modifier) {
    if (modifier == 0 || modifier == kNoModifier)
        return k.plain;
    if (modifier == kCtrl)
        return k.with_ctrl;
    return k.plain == kIgnored ? kIgnored : kBeep;
}

KeyCode csi_key(char final_byte, int number, int modifier) {
    // rxvt sends Ctrl+Home and Ctrl+End as ESC [ 7 ^ and ESC [ 8 ^.
    if (final_byte == '^') {
        final_byte = '~';
        modifier = kCtrl;
    }
    if (final_byte == '~' && is_function_key_number(number))
        return kIgnored;
    const int wanted = final_byte == '~' ? number : 0;
    // Without "~", a lone parameter 1 only carries the modifier: ESC [ 1 ; 5 D.
    if (final_byte != '~' && number > 1)
        return kBeep;
    for (const SequenceKey& k : kCsiKeys)
        if (k.final_byte == final_byte && k.number == wanted)
            return with_modifier(k, modifier);
    return kBeep;
}

KeyCode ss3_key(char final_byte, int modifier) {
    for (const SequenceKey& k : kSs3Keys)
        if (k.final_byte == final_byte)
            return with_modifier(k, modifier);
    return kBeep;
}

bool is_parameter_or_intermediate(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x3F;
}
bool is_final(unsigned char byte) {
    return byte >= 0x40 && byte <= 0x7E;
}

// The continuation bytes that follow a UTF-8 lead byte.
int utf8_continuations(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF)
        return 1;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 2;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 3;
    return 0;
}

}  // namespace

std::vector<Key> KeyDecoder::feed(std::string_view bytes) {
    std::vector<Key> keys;
    for (char c : bytes) take(static_cast<unsigned char>(c), keys);
    return keys;
}

std::vector<Key> KeyDecoder::idle(std::chrono::milliseconds quiet) {
    std::vector<Key> keys;
    if (state_ == State::escape && quiet >= kEscapeWait) {
        // ESC ESC with nothing after it: Esc pressed twice.
        if (alt_)
            keys.push_back(key(KeyCode::clear_line));
        keys.push_back(key(KeyCode::clear_line));
        alt_ = false;
        state_ = State::ground;
    }
    return keys;
}

bool KeyDecoder::take_suspend_request() {
    const bool requested = suspend_requested_;
    suspend_requested_ = false;
    return requested;
}

bool KeyDecoder::waiting_for_escape() const {
    return state_ == State::escape;
}

void KeyDecoder::reset() {
    state_ = State::ground;
    alt_ = false;
    parameters_.clear();
    overlong_ = false;
    utf8_left_ = 0;
}

void KeyDecoder::emit(Key k, std::vector<Key>& keys) {
    if (alt_ && k.code != KeyCode::ignored)
        k = key(KeyCode::beep);
    alt_ = false;
    keys.push_back(k);
}

void KeyDecoder::take(unsigned char byte, std::vector<Key>& keys) {
    switch (state_) {
        case State::ground:
            take_ground(byte, keys);
            return;
        case State::escape:
            take_escape(byte, keys);
            return;
        case State::csi:
        case State::ss3:
        case State::linux_fn:
            take_sequence(byte, keys);
            return;
    }
}

void KeyDecoder::take_ground(unsigned char byte, std::vector<Key>& keys) {
    if (utf8_left_ > 0 && byte >= 0x80 && byte <= 0xBF) {
        --utf8_left_;  // the rest of a character that already beeped
        return;
    }
    utf8_left_ = 0;
    if (byte == kEsc) {
        state_ = State::escape;
        return;
    }
    if (is_printable(static_cast<char>(byte))) {
        keys.push_back(character_key(static_cast<char>(byte)));
        return;
    }
    if (byte == kCtrlZ) {
        suspend_requested_ = true;
        return;
    }
    if (const auto code = control_key(byte)) {
        keys.push_back(key(*code));
        return;
    }
    // Other control bytes and anything beyond ASCII: one beep per
    // character, never echoed.
    utf8_left_ = utf8_continuations(byte);
    keys.push_back(key(KeyCode::beep));
}

void KeyDecoder::take_escape(unsigned char byte, std::vector<Key>& keys) {
    if (byte == kEsc) {
        // A third ESC: the first one was an Esc key of its own.
        if (alt_)
            keys.push_back(key(KeyCode::clear_line));
        alt_ = true;
        return;
    }
    if (byte == '[' || byte == 'O') {
        state_ = byte == '[' ? State::csi : State::ss3;
        parameters_.clear();
        overlong_ = false;
        return;
    }
    state_ = State::ground;
    if (alt_) {
        keys.push_back(key(KeyCode::clear_line));
        alt_ = false;
    }
    if (byte < 0x20 || byte == 0x7F) {
        // Esc typed just before a control key: both count.
        keys.push_back(key(KeyCode::clear_line));
        take_ground(byte, keys);
        return;
    }
    // Alt with a character.
    utf8_left_ = utf8_continuations(byte);
    keys.push_back(key(KeyCode::beep));
}

void KeyDecoder::take_sequence(unsigned char byte, std::vector<Key>& keys) {
    if (!is_printable(static_cast<char>(byte))) {
        // A sequence cut short: it beeps, and the byte that cut it counts.
        state_ = State::ground;
        emit(key(KeyCode::beep), keys);
        take_ground(byte, keys);
        return;
    }
    if (state_ == State::linux_fn) {
        state_ = State::ground;
        emit(key(byte >= 'A' && byte <= 'E' ? KeyCode::ignored : KeyCode::beep), keys);
        return;
    }
    if (state_ == State::csi && byte == '[' && parameters_.empty() && !overlong_) {
        state_ = State::linux_fn;
        return;
    }
    if (is_parameter_or_intermediate(byte)) {
        if (parameters_.size() < kLongestSequence)
            parameters_ += static_cast<char>(byte);
        else
            overlong_ = true;
        return;
    }
    if (is_final(byte))
        finish_sequence(static_cast<char>(byte), keys);
}

void KeyDecoder::finish_sequence(char final_byte, std::vector<Key>& keys) {
    const bool ss3 = state_ == State::ss3;
    state_ = State::ground;
    const auto numbers = overlong_ ? std::nullopt : parse_parameters(parameters_);
    parameters_.clear();
    overlong_ = false;
    if (!numbers) {
        emit(key(KeyCode::beep), keys);
        return;
    }
    // SS3 carries at most a modifier, alone (ESC O 5 D) or after a 1.
    const auto [number, modifier] = *numbers;
    const KeyCode code = ss3 ? ss3_key(final_byte, modifier != 0 ? modifier : number)
                             : csi_key(final_byte, number, modifier);
    emit(key(code), keys);
}

}  // namespace wwl
