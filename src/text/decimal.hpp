// Decimal text of doubles, through the C library: the same bytes as
// std::to_chars, without the C++ library's floating-point tables, and the
// same in the web build.
#pragma once

#include <cstddef>
#include <string_view>

namespace wwl {

// Room enough for any double that these write.
inline constexpr int kDecimalRoom = 32;

// `value` with `decimals` digits after the point, rounded to nearest.
char* write_fixed(char* out, double value, int decimals);

// The shortest text that reads back as `value`.
char* write_shortest(char* out, double value);

// The number that `text` starts with, as std::from_chars reads one in its
// general form: a '-', digits with one point at most, an exponent; correctly
// rounded. The count of bytes read, 0 for none (infinity and NaN are none).
std::size_t read_double(std::string_view text, double& value);

// Digits with one point at most, as a double correctly rounded.
bool read_decimal(std::string_view text, double& value);

}  // namespace wwl
