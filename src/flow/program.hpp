// Everything the program holds for the whole run, owned by main and passed
// by reference, so that a test can start a fresh program.
#pragma once

#include <string>

#include "console/console.hpp"
#include "flow/screen_id.hpp"
#include "to_coordinates/state.hpp"
#include "to_locator/state.hpp"

namespace wwl {

// The two values that both conversions use: the coordinates that the
// locator conversion computes and shows, and the working storage of the
// square digits.
struct SharedCoordinates {
    float longitude_deg = 0;
    float latitude_deg = 0;
};

struct Program {
    Console console;
    std::string menu_answer;
    SharedCoordinates coordinates;
    ToLocatorState to_locator;
    ToCoordinatesState to_coordinates;
};

// The colour indexes of the screens: white text throughout, on blue but
// where a screen switches for some lines (green and brown prompts, red bars
// and the locator prompt) and on the farewell, which shows 8 as black.
inline constexpr int kWhite = 15;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 10;
inline constexpr int kBrown = 6;
inline constexpr int kRed = 4;
inline constexpr int kFarewellBackground = 8;

// The StarRule: a whole line of asterisks above and below every block.
inline constexpr std::string_view kStarRule =
    "********************************************************************************";

// Runs the program from start-up to its end; the exit status.
int run_program(Program& program);

}  // namespace wwl
