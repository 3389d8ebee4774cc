// The screens of the program flow.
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

}  // namespace wwl
