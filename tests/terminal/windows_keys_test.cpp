// The Windows console's key events become the same keys as the bytes of a
// Unix terminal: every key of the editing table, the keys that beep or are
// ignored, and the events that are no key at all.
#include "terminal/windows_keys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wwl {
namespace {

// Left and right Ctrl are separate bits in the console's modifier state, so Ctrl+Left appears in
// the editing table once with each: code that looked at one bit alone would fail the other case.
constexpr std::uint32_t kCtrl = control_key::left_ctrl;
constexpr std::uint32_t kRightCtrl = control_key::right_ctrl;
constexpr std::uint32_t kAlt = control_key::left_alt;
// Windows reports AltGr as right Alt together with left Ctrl. A character typed with it therefore
// looks like a Ctrl and Alt chord, yet must come out as plain text: '2' with these bits and the
// character '@' is expected to give '@', not a beep.
constexpr std::uint32_t kAltGr = control_key::right_alt | control_key::left_ctrl;
constexpr std::uint32_t kShift = control_key::shift;

// A key pressed: its virtual-key code, the character it types (0 for none)
// and the modifiers held, as the console reports them.
ConsoleKeyEvent press(std::uint16_t virtual_key, char16_t character = 0,
                      std::uint32_t control_keys = 0) {
    // Fields not set here keep their defaults, and the tables rely on these meaning one press: a
    // single key is expected from a plain press(), and released() has to clear key_down itself.
    ConsoleKeyEvent e;
    e.virtual_key = virtual_key;
    e.character = character;
    e.control_keys = control_keys;
    return e;
}

// Ctrl with a letter: the console types the control character.
ConsoleKeyEvent ctrl_letter(char letter) {
    // The letter must be a capital, since both values are worked out from it: 'K' is virtual key
    // 75 and types 75 - 65 + 1 = 11, the control character of Ctrl+K. A small letter would give a
    // wrong code for both.
    return press(static_cast<std::uint16_t>(letter), static_cast<char16_t>(letter - 'A' + 1),
                 kCtrl);
}

ConsoleKeyEvent typed(char c) {
    // A letter's virtual-key code is that of its capital, whatever is typed: 'a' becomes virtual
    // key 0x41 with character 0x61. Digits pass unchanged. No Shift is recorded, so a shifted
    // letter is built with press() instead.
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return press(static_cast<std::uint16_t>(upper), static_cast<char16_t>(c));
}

// Both the keys got and the keys expected pass through here, so two lists are equal when their
// codes, their order and the characters of their character keys agree. A ch held by another kind
// of key is not compared.
std::string describe(const std::vector<Key>& keys) {
    // Indexed by the number of the KeyCode, so the names must stand in the order of the enum. A
    // code put in the middle shifts the names after it, and one past the end of this list would
    // read outside the array.
    static const char* const kNames[] = {
        "character",     "enter",      "backspace",   "del",          "left",
        "right",         "home",       "end",         "word_left",    "word_right",
        "delete_to_end", "clear_line", "insert",      "tab",          "break_request",
        "ignored",       "beep",       "end_of_file", "end_of_input",
    };
    std::string text;
    for (const Key& k : keys) {
        text += kNames[static_cast<int>(k.code)];
        // Only a character key shows its ch: x held down for three repeats reads "character:x
        // character:x character:x ".
        if (k.code == KeyCode::character)
            text += std::string(":") + k.ch;
        text += ' ';
    }
    // An empty list gets a word of its own, so a failure tells "no key" from "ignored " and "beep
    // ", which are keys in the list.
    return text.empty() ? "nothing" : text;
}

struct EventCase {
    // Also becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within its table.
    const char* name;
    ConsoleKeyEvent event;
    // The keys in the order they must come; empty where the event gives none.
    std::vector<Key> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EventCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowsKeys : public testing::TestWithParam<EventCase> {};

TEST_P(WindowsKeys, GivesTheEditorsKey) {
    const EventCase& c = GetParam();
    EXPECT_EQ(describe(keys_of_key_event(c.event)), describe(c.expected));
}

constexpr Key kBeep = key(KeyCode::beep);
constexpr Key kIgnored = key(KeyCode::ignored);

// Different events meet in one key here. Ctrl+J types 74 - 65 + 1 = 10, the same '\n' as
// Ctrl+Enter, though their virtual keys differ; Backspace types 0x08 alone and 0x7F with Ctrl.
const EventCase kEditingTable[] = {
    {"left", press(vk::left), {key(KeyCode::left)}},
    {"right", press(vk::right), {key(KeyCode::right)}},
    {"home", press(vk::home), {key(KeyCode::home)}},
    {"ctrl_k", ctrl_letter('K'), {key(KeyCode::home)}},
    {"end", press(vk::end), {key(KeyCode::end)}},
    {"ctrl_n", ctrl_letter('N'), {key(KeyCode::end)}},
    {"ctrl_left", press(vk::left, 0, kCtrl), {key(KeyCode::word_left)}},
    {"right_ctrl_left", press(vk::left, 0, kRightCtrl), {key(KeyCode::word_left)}},
    {"ctrl_b", ctrl_letter('B'), {key(KeyCode::word_left)}},
    {"ctrl_right", press(vk::right, 0, kCtrl), {key(KeyCode::word_right)}},
    {"ctrl_f", ctrl_letter('F'), {key(KeyCode::word_right)}},
    {"backspace", press(vk::back, 0x08), {key(KeyCode::backspace)}},
    {"ctrl_backspace", press(vk::back, 0x7F, kCtrl), {key(KeyCode::backspace)}},
    {"del", press(vk::del), {key(KeyCode::del)}},
    {"ctrl_end", press(vk::end, 0, kCtrl), {key(KeyCode::delete_to_end)}},
    {"ctrl_e", ctrl_letter('E'), {key(KeyCode::delete_to_end)}},
    {"esc", press(vk::escape, 0x1B), {key(KeyCode::clear_line)}},
    {"ctrl_u", ctrl_letter('U'), {key(KeyCode::clear_line)}},
    {"ins", press(vk::insert), {key(KeyCode::insert)}},
    {"ctrl_r", ctrl_letter('R'), {key(KeyCode::insert)}},
    {"tab", press(vk::tab, '\t'), {key(KeyCode::tab)}},
    {"shift_tab", press(vk::tab, '\t', kShift), {key(KeyCode::tab)}},
    {"enter", press(vk::enter, '\r'), {key(KeyCode::enter)}},
    {"ctrl_j", ctrl_letter('J'), {key(KeyCode::enter)}},
    {"ctrl_enter", press(vk::enter, '\n', kCtrl), {key(KeyCode::enter)}},
    {"ctrl_c", ctrl_letter('C'), {key(KeyCode::break_request)}},
    {"ctrl_break", press(vk::cancel, 0x03, kCtrl), {key(KeyCode::break_request)}},
    {"ctrl_d", ctrl_letter('D'), {key(KeyCode::end_of_file)}},
    // No suspending on Windows: a key the editor does not use.
    {"ctrl_z", ctrl_letter('Z'), {key(KeyCode::beep)}},
    // Wine reports these keys with no character.
    {"esc_without_its_character", press(vk::escape), {key(KeyCode::clear_line)}},
    {"enter_without_its_character", press(vk::enter), {key(KeyCode::enter)}},
    {"tab_without_its_character", press(vk::tab), {key(KeyCode::tab)}},
    {"backspace_without_its_character", press(vk::back), {key(KeyCode::backspace)}},
};
INSTANTIATE_TEST_SUITE_P(EditingTable, WindowsKeys, testing::ValuesIn(kEditingTable),
                         [](const auto& info) { return std::string(info.param.name); });

// The character decides here, not the virtual key: 0xBD gives '-' and 0x64 gives '4' because that
// is what the event types.
const EventCase kCharacters[] = {
    {"lower_case_letter", typed('a'), {character_key('a')}},
    {"shifted_letter", press('Z', 'Z', kShift), {character_key('Z')}},
    {"digit", typed('7'), {character_key('7')}},
    {"blank", press(0x20, ' '), {character_key(' ')}},
    {"minus_sign", press(0xBD, '-'), {character_key('-')}},
    {"keypad_digit_with_num_lock", press(0x64, '4'), {character_key('4')}},
    {"altgr_at_sign_of_a_spanish_keyboard", press('2', '@', kAltGr), {character_key('@')}},
    {"held_down_repeats",
     [] {
         // One event can stand for several presses: a repeat of 3 must give three keys, or text
         // typed by holding a key down would come up short.
         ConsoleKeyEvent e = typed('x');
         e.repeat = 3;
         return e;
     }(),
     {character_key('x'), character_key('x'), character_key('x')}},
};
INSTANTIATE_TEST_SUITE_P(Characters, WindowsKeys, testing::ValuesIn(kCharacters),
                         [](const auto& info) { return std::string(info.param.name); });

// Function keys have consecutive codes, so vk::f1 + 4 is F5 and vk::f1 + 11 is F12. A character
// outside the basic plane arrives as two UTF-16 halves in two events; the first beeps and the
// second gives nothing, so the user hears one beep.
const EventCase kOtherKeys[] = {
    {"up", press(vk::up), {kBeep}},
    {"down", press(vk::down), {kBeep}},
    {"page_up", press(vk::prior), {kBeep}},
    {"page_down", press(vk::next), {kBeep}},
    {"ctrl_home", press(vk::home, 0, kCtrl), {kBeep}},
    {"shift_left", press(vk::left, 0, kShift), {kBeep}},
    {"alt_letter", press('A', 'a', kAlt), {kBeep}},
    {"ctrl_g", ctrl_letter('G'), {kBeep}},
    {"ctrl_l", ctrl_letter('L'), {kBeep}},
    {"letter_beyond_ascii", press(0xDE, u'\u00f1'), {kBeep}},
    {"character_beyond_the_basic_plane_beeps_once", press(0, 0xD83D), {kBeep}},
    {"its_second_half_is_nothing", press(0, 0xDE00), {}},
    {"ctrl_digit_types_nothing", press('1', 0, kCtrl), {kBeep}},
    {"keypad_middle_key", press(vk::clear), {kBeep}},
    {"f1", press(vk::f1), {kIgnored}},
    {"f5", press(vk::f1 + 4), {kIgnored}},
    {"f12", press(vk::f1 + 11), {kIgnored}},
    {"ctrl_f10", press(vk::f1 + 9, 0, kCtrl), {kIgnored}},
    {"f24", press(vk::f24), {kIgnored}},
};
INSTANTIATE_TEST_SUITE_P(OtherKeys, WindowsKeys, testing::ValuesIn(kOtherKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// Works on a copy and changes key_down alone, so the release of a key that otherwise gives one is
// told apart by that field only.
ConsoleKeyEvent released(ConsoleKeyEvent e) {
    e.key_down = false;
    return e;
}

// These must give an empty list, not a beep: a modifier goes down before the key it modifies, so a
// beep for Ctrl alone would sound ahead of every Ctrl chord.
const EventCase kNoKey[] = {
    {"letter_released", released(typed('a')), {}},
    {"enter_released", released(press(vk::enter, '\r')), {}},
    {"shift_alone", press(vk::shift, 0, kShift), {}},
    {"ctrl_alone", press(vk::control, 0, kCtrl), {}},
    {"alt_alone", press(vk::menu, 0, kAlt), {}},
    {"caps_lock", press(vk::capital), {}},
    {"windows_key", press(vk::left_windows), {}},
};
INSTANTIATE_TEST_SUITE_P(NoKey, WindowsKeys, testing::ValuesIn(kNoKey),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wwl
