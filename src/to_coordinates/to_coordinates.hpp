// The locator-to-coordinates conversion: the entry, then the result.
#pragma once

#include "console/console.hpp"
#include "console/conventions.hpp"
#include "console/line_input.hpp"
#include "grid/types.hpp"
#include "to_coordinates/state.hpp"

namespace wwl {

// Clears the screen and reads a locator; once it is read, decodes it and
// computes the centre of its cell into `centre`. Accepted, or how the
// reading ended.
ReadOutcome enter_locator(Console& console, ToCoordinatesState& state, LocatorCentre& centre);
// The decimal block, the two red sexagesimal bars and the repeat prompt: what
// the operator answered.
RepeatAnswer show_coordinate_result(Console& console, ToCoordinatesState& state,
                                    const LocatorCentre& centre);

}  // namespace wwl
