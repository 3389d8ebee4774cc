// A keyboard that types a prepared list of keys, for tests and for the
// fuzzers: the screen is read from the model itself.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "console/backend.hpp"

namespace wwl {

// The keys of a typed text, byte by byte as key_of_byte reads them; a byte
// that is no key is dropped.
std::vector<Key> keys_of_text(std::string_view text);

class ScriptedBackend : public Backend {
  public:
    ScriptedBackend() = default;
    explicit ScriptedBackend(std::vector<Key> keys) : keys_(std::move(keys)) {}
    explicit ScriptedBackend(std::string_view typed) : keys_(keys_of_text(typed)) {}

    void type(std::string_view typed);
    void press(Key k) { keys_.push_back(k); }
    // A break request from outside, noticed before the key at `index` is read.
    void request_break_before_key(std::size_t index) { break_at_ = index; }

    Key read_key(const Screen& screen) override;
    void beep() override { ++beeps; }
    bool take_break_request() override;
    void discard_pending_keys() override;
    void finish(const Screen&) override { ++finishes; }

    std::size_t keys_read() const { return next_; }
    std::size_t keys_left() const { return keys_.size() - next_; }

    int beeps = 0;
    int finishes = 0;
    int discards = 0;
    // Bounds a runaway session: past this many reads, the input ends.
    std::size_t read_limit = 1'000'000;

  private:
    std::vector<Key> keys_;
    std::size_t next_ = 0;
    std::size_t reads_ = 0;
    std::size_t break_at_ = static_cast<std::size_t>(-1);
};

}  // namespace wwl
