// Single-precision values as the program stores them: a formula is worked
// out in extended precision and rounded once, to nearest, when it is stored.
#pragma once

#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/location.hpp"

namespace wwl {

// Rounds `exact` to single precision into `target`. A result beyond the
// single-precision range is the fatal error "Overflow" and leaves `target`
// as it was; false then.
bool store(Console& console, long double exact, float& target, Location where = Location::here());
// `dividend / divisor`, extended precision; a zero divisor is the fatal
// error "Divisione per zero" and gives 0.
long double divide(Console& console, long double dividend, long double divisor,
                   Location where = Location::here());

// Drops the fraction toward zero (-0.5 gives -0).
float truncate(float value);
// The largest whole number not above the value.
float floor_value(float value);
// x raised to y; without a real result, the fatal error
// "Chiamata di funzione non lecita".
float power(Console& console, float x, float y, Location where = Location::here());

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
