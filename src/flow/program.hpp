// Everything the program holds for the whole run, owned by main and passed
// by reference, so that a test can start a fresh program.
#pragma once

#include <string>

#include "console/console.hpp"
#include "console/conventions.hpp"
#include "flow/screen_id.hpp"
#include "grid/types.hpp"
#include "to_coordinates/state.hpp"
#include "to_locator/state.hpp"

namespace wwl {

struct Program {
    Console console;
    std::string menu_answer;
    // The centre that the locator conversion computes and shows, which is
    // also the square digits' scratch (see SquareDigitScratch).
    LocatorCentre coordinates;
    ToLocatorState to_locator;
    ToCoordinatesState to_coordinates;
};

// Runs the program from start-up to its end; the exit status.
int run_program(Program& program);

}  // namespace wwl
