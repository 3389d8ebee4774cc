// The key decoder on arbitrary bytes, cut into arbitrary chunks with quiet
// spells and resets between them. No crash; every key is one the line editor
// knows, and a character key is printable ASCII; how the bytes are cut and
// short quiet spells change nothing; after reset() the decoder is as good
// as new.
//
// The first input byte seeds the choice of chunks and events; the rest are
// the bytes that the terminal sends.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "console/key_decoder.hpp"

namespace {

using wwl::Key;
using wwl::KeyCode;
using wwl::KeyDecoder;

// A small generator, so that one input always makes the same cuts.
struct Cuts {
    std::uint32_t state;
    std::uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

void check_key(const Key& k) {
    if (k.code == KeyCode::character) {
        const auto byte = static_cast<unsigned char>(k.ch);
        if (byte < 32 || byte > 126)
            std::abort();
        return;
    }
    // Only the end of the input itself ends the input; no byte does.
    if (k.code < KeyCode::enter || k.code > KeyCode::end_of_file || k.ch != 0)
        std::abort();
}

void take(std::vector<Key>& all, const std::vector<Key>& keys) {
    for (const Key& k : keys) {
        check_key(k);
        all.push_back(k);
    }
}

// What reset() leaves: nothing pending, and a character is just itself.
void check_clean(const KeyDecoder& decoder) {
    if (decoder.waiting_for_escape())
        std::abort();
    KeyDecoder probe = decoder;
    const std::vector<Key> keys = probe.feed("a");
    if (keys.size() != 1 || keys[0] != wwl::character_key('a') || probe.waiting_for_escape())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    Cuts cuts{0x9E3779B9u ^ (static_cast<std::uint32_t>(data[0]) * 0x01000193u)};
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    // `cut` gets the bytes as the fuzzer cuts them; `whole` gets everything
    // between two events that matter in one piece, and starts afresh where
    // `cut` is reset.
    KeyDecoder cut;
    KeyDecoder whole;
    std::vector<Key> cut_keys, whole_keys;
    std::size_t at = 0;
    std::size_t segment_start = 0;
    const auto flush_whole = [&] {
        take(whole_keys, whole.feed(bytes.substr(segment_start, at - segment_start)));
        segment_start = at;
    };
    while (at < bytes.size()) {
        const std::uint32_t r = cuts.next();
        const std::size_t length = 1 + r % 24;
        take(cut_keys, cut.feed(bytes.substr(at, length)));
        at += std::min(length, bytes.size() - at);
        switch ((r >> 8) % 8) {
            case 0: {  // a spell too short to end an Esc: nothing changes
                const std::chrono::milliseconds quiet{(r >> 12) % wwl::kEscapeWait.count()};
                take(cut_keys, cut.idle(quiet));
                break;
            }
            case 1: {  // the whole wait: a pending Esc is a key of its own
                const std::chrono::milliseconds quiet{wwl::kEscapeWait.count() + (r >> 12) % 1000};
                flush_whole();
                take(cut_keys, cut.idle(quiet));
                take(whole_keys, whole.idle(quiet));
                if (cut.waiting_for_escape() || whole.waiting_for_escape())
                    std::abort();
                break;
            }
            case 2:
                if ((r >> 12) % 4 == 0) {
                    flush_whole();
                    cut.reset();
                    check_clean(cut);
                    whole = KeyDecoder{};
                }
                break;
            default:
                break;
        }
    }
    flush_whole();
    if (cut.waiting_for_escape() != whole.waiting_for_escape())
        std::abort();
    take(cut_keys, cut.idle(wwl::kEscapeWait));
    take(whole_keys, whole.idle(wwl::kEscapeWait));
    if (cut_keys != whole_keys || cut.waiting_for_escape())
        std::abort();
    return 0;
}
