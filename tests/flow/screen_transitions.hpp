// The conversion screens as transitions of the flow: each shown on a whole
// program, giving the screen that comes next.
#pragma once

#include "flow/program.hpp"
#include "flow/screens.hpp"

namespace wwl {

inline ScreenId enter_coordinates(Program& p) {
    return show_screen(p, ScreenId::enter_coordinates);
}
inline ScreenId show_locator_result(Program& p) {
    return show_screen(p, ScreenId::locator_result);
}
inline ScreenId enter_locator(Program& p) {
    return show_screen(p, ScreenId::enter_locator);
}
inline ScreenId show_coordinate_result(Program& p) {
    return show_screen(p, ScreenId::coordinate_result);
}

}  // namespace wwl
