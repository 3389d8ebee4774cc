// Decimal text of doubles, by std::to_chars and std::from_chars where the
// standard library has them for floating point, by the C library where it
// has not (the web build's).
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
