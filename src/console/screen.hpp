// The console's screen: 25 rows of 80 cells, a cursor and the colour state.
#pragma once

#include <array>
#include <cstdint>

namespace wwl {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
// Printing and line input only ever touch rows 1 to 24; row 25 keeps what
// the last clear put there.
inline constexpr int kScrollRows = 24;
// The cursor column after a character was written in column 80: the row is
// left only by the next character or line end.
inline constexpr int kLineFull = kColumns + 1;

// A character that is shown and typed as it is: printable ASCII, from the
// blank to the tilde. Any other byte is never written to a terminal raw and
// never becomes a character key.
constexpr bool is_printable(char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    return byte >= 0x20 && byte < 0x7F;
}

// An attribute byte in the PC text layout: bits 0-3 foreground colour,
// bits 4-6 background colour, bit 7 blink.
using Attribute = std::uint8_t;

constexpr int foreground_of(Attribute a) {
    return a & 0x0F;
}
constexpr int background_of(Attribute a) {
    return (a >> 4) & 0x07;
}
constexpr bool blinks(Attribute a) {
    return (a & 0x80) != 0;
}

struct Cell {
    char ch = ' ';
    Attribute attr = 0x07;
    friend bool operator==(const Cell&, const Cell&) = default;
};

struct Screen {
    std::array<std::array<Cell, kColumns>, kRows> cells{};
    int row = 1;                 // 1 to 25 (24 at most while printing)
    int col = 1;                 // 1 to 81 (kLineFull)
    int foreground = 7;          // 0 to 31; 16 and above blink
    int background = 0;          // 0 to 15; shown AND 7
    bool insert_cursor = false;  // the line editor's insert flag, shown as the cursor's shape
    // How many times rows 1 to 24 scrolled up since start; a renderer compares
    // it with the count it last drew to scroll instead of redrawing.
    std::uint64_t scroll_count = 0;

    const Cell& at(int r, int c) const { return cells[r - 1][c - 1]; }
    Cell& at(int r, int c) { return cells[r - 1][c - 1]; }
};

// The attribute that new cells get under the current colour state.
constexpr Attribute current_attribute(const Screen& s) {
    return static_cast<Attribute>(((s.foreground >= 16) ? 0x80 : 0) | ((s.background & 7) << 4) |
                                  (s.foreground & 15));
}

// The column where the visible cursor stands: column 80 in the line-full position.
constexpr int visible_cursor_column(const Screen& s) {
    return s.col > kColumns ? kColumns : s.col;
}

}  // namespace wwl
