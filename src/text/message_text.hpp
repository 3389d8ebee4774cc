// A message written whole in the source, with a {} where each value goes:
// "cannot reach gpsd at {}: {}". So the source of a message a user saw is
// found by searching for its words.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace wwl {

// `pattern` with its first {} replaced by the first of `values`, the next by
// the next, and so on. A {} with no value left is written as it is; values
// beyond the last {} are dropped.
std::string filled(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace wwl
