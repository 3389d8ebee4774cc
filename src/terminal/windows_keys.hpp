// The keys of the Windows console: a key event record of the console input
// becomes the editor's keys. The record is told as the bytes a terminal
// sends for the same key, and the key decoder says which key they are, so
// both platforms share one key set. No input or output of its own, and no
// Windows header: the record's fields and codes are spelt out here.
#pragma once

#include <cstdint>
#include <vector>

#include "console/keys.hpp"

namespace wwl {

// A KEY_EVENT_RECORD in plain terms.
struct ConsoleKeyEvent {
    bool key_down = true;
    std::uint16_t repeat = 1;        // wRepeatCount: a key held down
    std::uint16_t virtual_key = 0;   // wVirtualKeyCode
    char16_t character = 0;          // uChar.UnicodeChar: 0 for a key that types nothing
    std::uint32_t control_keys = 0;  // dwControlKeyState
};

// The virtual-key codes that name a key of their own.
namespace vk {
inline constexpr std::uint16_t cancel = 0x03;  // Ctrl+Break
inline constexpr std::uint16_t back = 0x08;
inline constexpr std::uint16_t tab = 0x09;
inline constexpr std::uint16_t clear = 0x0C;  // the keypad's middle key without Num Lock
inline constexpr std::uint16_t enter = 0x0D;
inline constexpr std::uint16_t shift = 0x10;
inline constexpr std::uint16_t control = 0x11;
inline constexpr std::uint16_t menu = 0x12;  // Alt
inline constexpr std::uint16_t pause = 0x13;
inline constexpr std::uint16_t capital = 0x14;  // Caps Lock
inline constexpr std::uint16_t escape = 0x1B;
inline constexpr std::uint16_t prior = 0x21;  // PgUp
inline constexpr std::uint16_t next = 0x22;   // PgDn
inline constexpr std::uint16_t end = 0x23;
inline constexpr std::uint16_t home = 0x24;
inline constexpr std::uint16_t left = 0x25;
inline constexpr std::uint16_t up = 0x26;
inline constexpr std::uint16_t right = 0x27;
inline constexpr std::uint16_t down = 0x28;
inline constexpr std::uint16_t insert = 0x2D;
inline constexpr std::uint16_t del = 0x2E;
inline constexpr std::uint16_t left_windows = 0x5B;
inline constexpr std::uint16_t right_windows = 0x5C;
inline constexpr std::uint16_t apps = 0x5D;
inline constexpr std::uint16_t f1 = 0x70;
inline constexpr std::uint16_t f24 = 0x87;
inline constexpr std::uint16_t num_lock = 0x90;
inline constexpr std::uint16_t scroll_lock = 0x91;
inline constexpr std::uint16_t left_shift = 0xA0;  // to 0xA5, right Alt
inline constexpr std::uint16_t right_menu = 0xA5;
}  // namespace vk

// The bits of dwControlKeyState that the keys depend on.
namespace control_key {
inline constexpr std::uint32_t right_alt = 0x0001;
inline constexpr std::uint32_t left_alt = 0x0002;
inline constexpr std::uint32_t right_ctrl = 0x0004;
inline constexpr std::uint32_t left_ctrl = 0x0008;
inline constexpr std::uint32_t shift = 0x0010;
}  // namespace control_key

// The editor's keys that one key event gives: none for a key released or a
// modifier pressed alone, the repeat count's worth for a key held down.
std::vector<Key> keys_of_key_event(const ConsoleKeyEvent& event);

}  // namespace wwl
