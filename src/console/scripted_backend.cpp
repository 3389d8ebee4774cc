/*
 * Replays a growing key list through one cursor, which reads and discards advance and the break
 * test compares.
 */
#include "console/scripted_backend.hpp"

namespace wwl {

std::vector<Key> keys_of_text(std::string_view text) {
    std::vector<Key> keys;
    keys.reserve(text.size());
    for (char c : text)
        if (const auto k = key_of_byte(c))
            keys.push_back(*k);
    return keys;
}

void ScriptedBackend::type(std::string_view typed) {
    for (const Key& k : keys_of_text(typed)) keys_.push_back(k);
}

Key ScriptedBackend::read_key(const Screen&) {
    if (++reads_ > read_limit || next_ >= keys_.size())
        return key(KeyCode::end_of_input);
    return keys_[next_++];
}

bool ScriptedBackend::take_break_request() {
    // At or past, since a discard can jump over the index; the reset lets a request fire only
    // once.
    if (next_ >= break_at_) {
        break_at_ = static_cast<std::size_t>(-1);
        return true;
    }
    return false;
}

void ScriptedBackend::discard_pending_keys() {
    ++discards;
    // Keys appended later are still read.
    next_ = keys_.size();
}

}  // namespace wwl
