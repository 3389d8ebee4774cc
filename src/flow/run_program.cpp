// The screen transitions: a loop over the screen that comes next, so that no
// screen ever nests inside another.
#include "console/console.hpp"
#include "flow/program.hpp"
#include "flow/screens.hpp"
#include "to_coordinates/to_coordinates.hpp"
#include "to_locator/to_locator.hpp"

namespace wwl {

namespace {

ScreenId show(Program& p, ScreenId screen) {
    switch (screen) {
        case ScreenId::first_menu:
            return show_first_menu(p);
        case ScreenId::second_menu:
            return show_second_menu(p);
        case ScreenId::enter_coordinates:
            return enter_coordinates(p);
        case ScreenId::locator_result:
            return show_locator_result(p);
        case ScreenId::enter_locator:
            return enter_locator(p);
        case ScreenId::coordinate_result:
            return show_coordinate_result(p);
        case ScreenId::farewell:
            return show_farewell(p);
        case ScreenId::ended:
            break;
    }
    return ScreenId::ended;
}

}  // namespace

int run_program(Program& p) {
    start_up(p);
    ScreenId next = ScreenId::first_menu;
    while (next != ScreenId::ended) {
        // A break request from outside is acted on before each step.
        if (check_break(p.console))
            break;
        next = show(p, next);
        if (p.console.stopped())
            break;
    }
    return exit_status(p.console);
}

}  // namespace wwl
