// A console key event becomes what xterm sends for the same key: a named
// key its escape sequence with the modifier parameter, a typed character
// its byte (with ESC in front when Alt is held). The key decoder then gives
// the keys exactly as it does on a Unix terminal.
#include "terminal/windows_keys.hpp"

#include <string>

#include "terminal/key_decoder.hpp"

namespace wwl {

namespace {

// The named keys and their sequences: the final byte, and the number of a
// "~" key (0 for the others).
struct NamedKey {
    std::uint16_t virtual_key;
    int number;
    char final_byte;
};

constexpr NamedKey kNamedKeys[] = {
    {vk::up, 0, 'A'},       {vk::down, 0, 'B'},     {vk::right, 0, 'C'},    {vk::left, 0, 'D'},
    {vk::home, 0, 'H'},     {vk::end, 0, 'F'},      {vk::clear, 0, 'E'},    {vk::insert, 2, '~'},
    {vk::del, 3, '~'},      {vk::prior, 5, '~'},    {vk::next, 6, '~'},     {vk::f1, 0, 'P'},
    {vk::f1 + 1, 0, 'Q'},   {vk::f1 + 2, 0, 'R'},   {vk::f1 + 3, 0, 'S'},   {vk::f1 + 4, 15, '~'},
    {vk::f1 + 5, 17, '~'},  {vk::f1 + 6, 18, '~'},  {vk::f1 + 7, 19, '~'},  {vk::f1 + 8, 20, '~'},
    {vk::f1 + 9, 21, '~'},  {vk::f1 + 10, 23, '~'}, {vk::f1 + 11, 24, '~'}, {vk::f1 + 12, 25, '~'},
    {vk::f1 + 13, 26, '~'}, {vk::f1 + 14, 28, '~'}, {vk::f1 + 15, 29, '~'}, {vk::f1 + 16, 31, '~'},
    {vk::f1 + 17, 32, '~'}, {vk::f1 + 18, 33, '~'}, {vk::f1 + 19, 34, '~'},
};

bool is_modifier_or_lock(std::uint16_t v) {
    return v == vk::shift || v == vk::control || v == vk::menu || v == vk::capital ||
           v == vk::num_lock || v == vk::scroll_lock || v == vk::left_windows ||
           v == vk::right_windows || (v >= vk::left_shift && v <= vk::right_menu);
}

bool is_high_surrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool is_low_surrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The xterm modifier parameter: 1 + Shift 1, Alt 2, Ctrl 4.
int modifier_parameter(std::uint32_t state) {
    int modifier = 1;
    if (state & control_key::shift)
        modifier += 1;
    if (state & (control_key::left_alt | control_key::right_alt))
        modifier += 2;
    if (state & (control_key::left_ctrl | control_key::right_ctrl))
        modifier += 4;
    return modifier;
}

std::string sequence_of(const NamedKey& k, int modifier) {
    std::string s = "\x1b[";
    if (k.number != 0)
        s += std::to_string(k.number);
    if (modifier != 1)
        s += (k.number != 0 ? ";" : "1;") + std::to_string(modifier);
    return s + k.final_byte;
}

// UTF-8, so that a character beyond ASCII beeps once as on a terminal.
std::string utf8_of(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// What a terminal sends for the key; empty for a key that is none.
std::string bytes_of(const ConsoleKeyEvent& event) {
    for (const NamedKey& k : kNamedKeys)
        if (k.virtual_key == event.virtual_key)
            return sequence_of(k, modifier_parameter(event.control_keys));
    // F13-F24 beyond the table, and Pause: keys the editor ignores, as the
    // decoder ignores any function key.
    if ((event.virtual_key > vk::f1 + 19 && event.virtual_key <= vk::f24) ||
        event.virtual_key == vk::pause)
        return "\x1b[24~";
    if (event.virtual_key == vk::cancel)
        return "\x03";  // Ctrl+Break is a break request, like Ctrl+C
    char16_t c = event.character;
    // Keys that some consoles (Wine's) report without their character.
    if (c == 0 && event.virtual_key == vk::escape)
        c = 0x1B;
    else if (c == 0 && event.virtual_key == vk::enter)
        c = '\r';
    else if (c == 0 && event.virtual_key == vk::tab)
        c = '\t';
    else if (c == 0 && event.virtual_key == vk::back)
        c = 0x08;
    if (c == 0)
        // A key that types nothing here (Ctrl with a digit, a dead key, the
        // menu key): a stray byte, which beeps.
        return is_modifier_or_lock(event.virtual_key) ? "" : "\x80";
    if (is_low_surrogate(c))
        return "";  // the second half of a character that already beeped
    if (is_high_surrogate(c))
        return "\x80";
    // Alt alone with a key sends ESC first; Ctrl and Alt together are AltGr,
    // which types the character itself.
    const bool alt = (event.control_keys & (control_key::left_alt | control_key::right_alt)) != 0;
    const bool ctrl =
        (event.control_keys & (control_key::left_ctrl | control_key::right_ctrl)) != 0;
    std::string bytes = alt && !ctrl && c != 0x1B ? "\x1b" : "";
    return bytes + utf8_of(c);
}

}  // namespace

std::vector<Key> keys_of_key_event(const ConsoleKeyEvent& event) {
    std::vector<Key> keys;
    if (!event.key_down)
        return keys;
    const std::string bytes = bytes_of(event);
    if (bytes.empty())
        return keys;
    KeyDecoder decoder;
    std::vector<Key> once = decoder.feed(bytes);
    // The console delivers a key whole: an Esc with nothing after it is the
    // Esc key now, not after a wait.
    const std::vector<Key> rest = decoder.idle(kEscapeWait);
    once.insert(once.end(), rest.begin(), rest.end());
    // Ctrl+Z suspends a Unix program; Windows has no such stop, so it is a
    // key the editor does not use.
    if (decoder.take_suspend_request())
        once.push_back(key(KeyCode::beep));
    for (int i = 0; i < (event.repeat == 0 ? 1 : event.repeat); ++i)
        keys.insert(keys.end(), once.begin(), once.end());
    return keys;
}

}  // namespace wwl
