// The screen transitions: a loop over the screen that comes next, so that no
// screen ever nests inside another. The conversion screens tell what the
// operator did; only here does that lead to a screen.
#include "console/console.hpp"
#include "flow/program.hpp"
#include "flow/screens.hpp"
#include "to_coordinates/to_coordinates.hpp"
#include "to_locator/to_locator.hpp"

namespace wwl {

namespace {

ScreenId after_entry(const Console& console, ReadOutcome outcome, ScreenId result) {
    return outcome == ReadOutcome::accepted ? result : screen_after_unread_line(console);
}

struct RepeatWays {
    ScreenId again, leave, other;
};

ScreenId after_repeat(const Console& console, RepeatAnswer answer, const RepeatWays& ways) {
    switch (answer) {
        case RepeatAnswer::again:
            return ways.again;
        case RepeatAnswer::leave:
            return ways.leave;
        case RepeatAnswer::other:
            return ways.other;
        case RepeatAnswer::unread:
            break;
    }
    return screen_after_unread_line(console);
}

// Any other answer at either repeat prompt leads to the other conversion.
constexpr RepeatWays kAfterLocatorResult{ScreenId::enter_coordinates, ScreenId::second_menu,
                                         ScreenId::enter_locator};
constexpr RepeatWays kAfterCoordinateResult{ScreenId::enter_locator, ScreenId::farewell,
                                            ScreenId::enter_coordinates};

}  // namespace

ScreenId show_screen(Program& p, ScreenId screen) {
    switch (screen) {
        case ScreenId::first_menu:
            return show_first_menu(p);
        case ScreenId::second_menu:
            return show_second_menu(p);
        case ScreenId::enter_coordinates:
            return after_entry(p.console, enter_coordinates(p.console, p.to_locator, p.coordinates),
                               ScreenId::locator_result);
        case ScreenId::locator_result:
            return after_repeat(p.console, show_locator_result(p.console, p.to_locator),
                                kAfterLocatorResult);
        case ScreenId::enter_locator:
            return after_entry(p.console, enter_locator(p.console, p.to_coordinates, p.coordinates),
                               ScreenId::coordinate_result);
        case ScreenId::coordinate_result:
            return after_repeat(p.console,
                                show_coordinate_result(p.console, p.to_coordinates, p.coordinates),
                                kAfterCoordinateResult);
        case ScreenId::farewell:
            return show_farewell(p);
        case ScreenId::ended:
            break;
    }
    return ScreenId::ended;
}

int run_program(Program& p) {
    start_up(p);
    ScreenId next = ScreenId::first_menu;
    while (next != ScreenId::ended) {
        // A break request from outside is acted on before each transition.
        if (check_break(p.console))
            break;
        next = show_screen(p, next);
        if (p.console.stopped())
            break;
    }
    return exit_status(p.console);
}

}  // namespace wwl
