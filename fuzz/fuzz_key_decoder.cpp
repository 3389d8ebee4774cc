// The key decoder on arbitrary bytes, cut into arbitrary chunks with quiet
// spells and resets between them. No crash; every key is one the line editor
// knows, and a character key is printable ASCII; how the bytes are cut and
// short quiet spells change nothing; after reset() the decoder is as good
// as new.
//
// The first input byte seeds the choice of chunks, quiet spells and resets;
// the rest are the bytes that the terminal sends.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "key_check.hpp"
#include "terminal/key_decoder.hpp"

namespace {

using wwl::fuzz::check_key;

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

// The same bytes through two decoders: `cut` gets them in the chunks the
// input chooses, `whole` everything between two events that matter in one
// piece, and starts afresh where `cut` is reset. Both must give the same keys.
class TwoDecoders {
  public:
    explicit TwoDecoders(std::string_view bytes) : bytes_(bytes) {}

    bool done() const { return at_ >= bytes_.size(); }

    void feed_chunk(std::size_t length) {
        take(cut_keys_, cut_.feed(bytes_.substr(at_, length)));
        at_ += std::min(length, bytes_.size() - at_);
    }

    // Too short a spell to end an Esc: it changes nothing.
    void short_quiet(std::chrono::milliseconds quiet) { take(cut_keys_, cut_.idle(quiet)); }

    // The whole wait: a pending Esc is a key of its own, and nothing waits.
    void long_quiet(std::chrono::milliseconds quiet) {
        flush_whole();
        take(cut_keys_, cut_.idle(quiet));
        take(whole_keys_, whole_.idle(quiet));
        if (cut_.waiting_for_escape() || whole_.waiting_for_escape())
            std::abort();
    }

    void reset() {
        flush_whole();
        cut_.reset();
        check_clean(cut_);
        whole_ = KeyDecoder{};
    }

    void finish() {
        flush_whole();
        if (cut_.waiting_for_escape() != whole_.waiting_for_escape())
            std::abort();
        long_quiet(wwl::kEscapeWait);
        if (cut_keys_ != whole_keys_)
            std::abort();
    }

  private:
    void flush_whole() {
        take(whole_keys_, whole_.feed(bytes_.substr(segment_start_, at_ - segment_start_)));
        segment_start_ = at_;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
    std::size_t segment_start_ = 0;
    KeyDecoder cut_, whole_;
    std::vector<Key> cut_keys_, whole_keys_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    Cuts cuts{0x9E3779B9u ^ (static_cast<std::uint32_t>(data[0]) * 0x01000193u)};
    TwoDecoders run(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    const auto wait = wwl::kEscapeWait.count();
    while (!run.done()) {
        const std::uint32_t r = cuts.next();
        run.feed_chunk(1 + r % 24);
        const std::uint32_t event = (r >> 8) % 32;
        const std::chrono::milliseconds quiet{(r >> 13) % wait};
        if (event < 4)
            run.short_quiet(quiet);
        else if (event < 8)
            run.long_quiet(wwl::kEscapeWait + quiet * 20);
        else if (event == 8)
            run.reset();
    }
    run.finish();
    return 0;
}
