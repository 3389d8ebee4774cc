// The coordinates-to-locator conversion: entry, the six characters, the result.
#pragma once

#include "flow/program.hpp"

namespace wwl {

// Clears the screen, reads the six numbers and runs the computing steps;
// then the result screen.
ScreenId enter_coordinates(Program& program);
// The red summary bar, the six position lines and the repeat prompt.
ScreenId show_locator_result(Program& program);

}  // namespace wwl
