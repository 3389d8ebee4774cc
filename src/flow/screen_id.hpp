// The screens of the program, each named by the routine that shows it. The
// flow is a loop over these: every screen returns the one that comes next.
#pragma once

namespace wwl {

enum class ScreenId {
    first_menu,
    second_menu,
    enter_coordinates,
    locator_result,
    enter_locator,
    coordinate_result,
    farewell,
    ended,
};

}  // namespace wwl
