// Large plain text for the locator: each character five rows high and five
// columns wide, drawn with '#' in the screen's cells.
#pragma once

#include <string_view>

#include "console/screen.hpp"

namespace wwl {

inline constexpr int kBigRows = 5;
inline constexpr int kBigColumns = 5;

// Draws `text` (letters in either case, shown as capitals, and digits; any
// other character is left blank) with its top left at `row`, `col`, one
// blank column between characters and three between pairs, in `attr`.
// Cells beyond the screen are left.
void draw_big_text(Screen& screen, int row, int col, std::string_view text, Attribute attr);

// The columns that draw_big_text takes for `length` characters.
constexpr int big_text_width(int length) {
    return length <= 0 ? 0 : length * (kBigColumns + 1) - 1 + 2 * ((length - 1) / 2);
}

}  // namespace wwl
