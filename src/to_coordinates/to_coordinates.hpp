// The locator-to-coordinates conversion: entry, decoding, the centre, the result.
#pragma once

#include "flow/program.hpp"

namespace wwl {

// Clears the screen, reads and decodes a locator and computes its centre;
// then the result screen.
ScreenId enter_locator(Program& program);
// The decimal block, the two red sexagesimal bars and the repeat prompt.
ScreenId show_coordinate_result(Program& program);

}  // namespace wwl
