// The small pieces of text that both log passes write and compare.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wwl {

// The most of a text from the log that a finding quotes.
inline constexpr std::size_t kShownBytes = 40;

void append_number(std::string& to, std::int64_t value);

// A text from the log as a finding shows it: control bytes as '?', and cut
// to kShownBytes with "..." after it.
void append_shown(std::string& to, std::string_view text);

// ASCII letters in either case alike.
bool equal_in_any_case(std::string_view a, std::string_view b);

}  // namespace wwl
