// What every key that comes out of the key decoding must look like: a
// printable character, or one of the named keys with no character.
#pragma once

#include <cstdlib>

#include "console/keys.hpp"

namespace wwl::fuzz {

inline void check_key(const Key& k) {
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

}  // namespace wwl::fuzz
