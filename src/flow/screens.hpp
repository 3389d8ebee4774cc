// The screens of the program flow, and the one transition of the flow: a screen
// shown, the next one chosen.
#pragma once

#include "flow/program.hpp"

namespace wwl {

void start_up(Program& program);
ScreenId show_first_menu(Program& program);
ScreenId show_second_menu(Program& program);
ScreenId show_farewell(Program& program);

// The next screen after a read that did not deliver a value: the farewell
// when the input ended, nothing more when the program stopped.
ScreenId screen_after_unread_line(const Console& console);

// Shows `screen` and gives the one that comes next, as the table of screen
// transitions says.
ScreenId show_screen(Program& program, ScreenId screen);

}  // namespace wwl
