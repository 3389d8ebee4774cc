// The size of the terminal the screen model is drawn on.
#pragma once

#include "console/screen.hpp"

namespace wwl {

struct TerminalSize {
    int rows = kScrollRows;
    int columns = kColumns;
};

// The least a terminal needs to show the screen: its 80 columns and the 24
// rows that printing reaches; row 25 is drawn only where there is room.
// This is also the size of a terminal that does not tell its own.
inline constexpr TerminalSize kLeastSize{kScrollRows, kColumns};

}  // namespace wwl
