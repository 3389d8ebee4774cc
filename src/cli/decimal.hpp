// Decimal text of doubles, through the C library: the same bytes as
// std::to_chars, without the C++ library's floating-point tables, and the
// same in the web build.
#pragma once

#include <string_view>

namespace wwl {

// Room enough for any double that these write.
inline constexpr int kDecimalRoom = 32;

// `value` with `decimals` digits after the point, rounded to nearest.
char* write_fixed(char* out, double value, int decimals);

// The shortest text that reads back as `value`.
char* write_shortest(char* out, double value);

// Digits with one point at most, as a double correctly rounded.
bool read_decimal(std::string_view text, double& value);

}  // namespace wwl
