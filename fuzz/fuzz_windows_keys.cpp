// The Windows console's key events on arbitrary records. No crash; every key
// is one the line editor knows, a character key is printable ASCII, no
// event ends the input; a released key is no key; a key held down gives
// its keys once per repeat, and at most two for each (Alt with a control
// key: the Esc and the key).
//
// Each 8 bytes of the input are one record: down and repeat, the
// virtual-key code, the character (2 bytes), the control-key state (4).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "key_check.hpp"
#include "terminal/windows_keys.hpp"

namespace {

using wwl::fuzz::check_key;

using wwl::Key;
using wwl::KeyCode;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (std::size_t at = 0; at + 8 <= size; at += 8) {
        const std::uint8_t* r = data + at;
        wwl::ConsoleKeyEvent event;
        event.key_down = (r[0] & 1) != 0;
        event.repeat = static_cast<std::uint16_t>((r[0] >> 1) % 5);  // 0 counts as 1
        event.virtual_key = r[1];
        event.character = static_cast<char16_t>(r[2] | (r[3] << 8));
        event.control_keys = static_cast<std::uint32_t>(r[4] | (r[5] << 8) | (r[6] << 16) |
                                                        (static_cast<std::uint32_t>(r[7]) << 24));
        const std::vector<Key> keys = wwl::keys_of_key_event(event);
        if (!event.key_down && !keys.empty())
            std::abort();
        const std::size_t repeat = event.repeat == 0 ? 1 : event.repeat;
        if (keys.size() % repeat != 0 || keys.size() > 2 * repeat)
            std::abort();
        const std::size_t once = keys.size() / repeat;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            check_key(keys[i]);
            if (keys[i] != keys[i % once])
                std::abort();
        }
    }
    return 0;
}
