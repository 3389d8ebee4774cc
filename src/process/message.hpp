// The program's messages on the standard error: each one line that starts
// with the program's name.
#pragma once

#include <initializer_list>
#include <string_view>

namespace wwl {

// What every message starts with.
inline constexpr std::string_view kMessagePrefix = "wwlocator: ";

// kMessagePrefix, the pieces one after the other and a line end, written
// to `fd` in one write as far as it can be written.
void write_error_message(int fd, std::initializer_list<std::string_view> pieces);

}  // namespace wwl
