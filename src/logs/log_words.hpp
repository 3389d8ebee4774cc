// The small pieces of text that both log scans write and compare.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/shown_input.hpp"

namespace wwl {

void append_number(std::string& to, std::int64_t value);

// A text from the log is shown in a finding as append_shown() shows a
// user's input.
std::string shown(std::string_view text);

// A file's path is shown whole, by the same rule: its name is what tells
// which file it was.
std::string shown_whole(std::string_view path);

// ASCII letters in either case alike.
bool equal_in_any_case(std::string_view a, std::string_view b);

// Columns of text, each as wide as its widest cell, two blanks apart;
// the columns of `right` to the right (numbers).
std::string aligned(const std::vector<std::vector<std::string>>& rows,
                    const std::vector<bool>& right);

// `text` as a JSON string, quoted, after `to`.
void put_json(std::string& to, std::string_view text);

}  // namespace wwl
