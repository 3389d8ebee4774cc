// The coordinates-to-locator conversion: the entry, then the result.
#pragma once

#include "console/console.hpp"
#include "console/conventions.hpp"
#include "console/line_input.hpp"
#include "grid/types.hpp"
#include "to_locator/state.hpp"

namespace wwl {

// Clears the screen and reads the six numbers; once they are read, runs the
// computing steps (the square digits keep their working values in
// `scratch`). Accepted, or how the reading ended.
ReadOutcome enter_coordinates(Console& console, ToLocatorState& state, SquareDigitScratch& scratch);
// The red summary bar, the six position lines and the repeat prompt: what
// the operator answered.
RepeatAnswer show_locator_result(Console& console, ToLocatorState& state);

}  // namespace wwl
