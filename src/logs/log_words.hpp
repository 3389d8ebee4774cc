// The small pieces of text that both log scans write and compare.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/shown_input.hpp"

namespace wwl {

void append_number(std::string& to, std::int64_t value);

// A text from the log is shown in a finding as append_shown() shows a
// user's input.
std::string shown(std::string_view text);

// ASCII letters in either case alike.
bool equal_in_any_case(std::string_view a, std::string_view b);

}  // namespace wwl
