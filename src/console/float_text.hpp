// Single precision as every C++ library this program is built with has it:
// the bits of a float, and a decimal text read to the nearest float. (Some
// libraries, the one of the WebAssembly build among them, lack std::bit_cast
// and std::from_chars for float.)
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace wwl {

inline std::uint32_t bits_of(float value) {
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

enum class FloatRead {
    value,      // the nearest float, a subnormal one included
    too_large,  // beyond the largest float
    too_small,  // nearer to 0 than to the smallest subnormal
};

struct FloatText {
    FloatRead read = FloatRead::value;
    float value = 0.0f;
};

// `text` is an unsigned decimal in the C locale's form ("1234e-5"), rounded
// once to the nearest float.
FloatText read_float(const std::string& text);

}  // namespace wwl
