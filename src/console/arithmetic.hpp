// The number and text operations of the console.
#pragma once

#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/location.hpp"

namespace wwl {

// Drops the fraction toward zero (-0.5 gives -0).
float truncate(float value);
// The largest whole number not above the value.
float floor_value(float value);

// ---- Texts -------------------------------------------------------------------

// Same length, same bytes; case matters, nothing is trimmed.
bool text_equals(std::string_view a, std::string_view b);
// From position `start` (counted from 1) at most `count` characters.
std::string substring(Console& console, std::string_view text, int start, int count,
                      Location where = Location::here());
// The position (from 1) of the first `pattern` in `text` at or after `start`; 0 for none.
int find_text(Console& console, int start, std::string_view text, std::string_view pattern,
              Location where = Location::here());

}  // namespace wwl
