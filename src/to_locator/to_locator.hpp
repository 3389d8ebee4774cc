// The coordinates-to-locator conversion: entry, the six characters, the result.
#pragma once

#include "flow/program.hpp"

namespace wwl {

// Clears the screen, reads the six numbers and runs the computing steps;
// then the result screen.
ScreenId enter_coordinates(Program& program);
// The red summary bar, the six position lines and the repeat prompt.
ScreenId show_locator_result(Program& program);

// The computing steps of one conversion pass. Each reads only the six typed
// numbers and writes only its own two characters and working values, so
// their order does not matter. A character that no test assigns keeps what
// it held.
void find_field_letters(Program& program);
void find_square_digits(Program& program);
void find_subsquare_letters(Program& program);

}  // namespace wwl
