#include "gps/big_text.hpp"

#include <array>

namespace wwl {

namespace {

using Glyph = std::array<std::string_view, kBigRows>;

// The letters A to X and the digits, as the locator uses them.
constexpr std::array<Glyph, 24> kLetters = {{
    {" ### ", "#   #", "#####", "#   #", "#   #"},  // A
    {"#### ", "#   #", "#### ", "#   #", "#### "},  // B
    {" ####", "#    ", "#    ", "#    ", " ####"},  // C
    {"#### ", "#   #", "#   #", "#   #", "#### "},  // D
    {"#####", "#    ", "#### ", "#    ", "#####"},  // E
    {"#####", "#    ", "#### ", "#    ", "#    "},  // F
    {" ####", "#    ", "#  ##", "#   #", " ####"},  // G
    {"#   #", "#   #", "#####", "#   #", "#   #"},  // H
    {"#####", "  #  ", "  #  ", "  #  ", "#####"},  // I
    {"#####", "   # ", "   # ", "#  # ", " ##  "},  // J
    {"#   #", "#  # ", "###  ", "#  # ", "#   #"},  // K
    {"#    ", "#    ", "#    ", "#    ", "#####"},  // L
    {"#   #", "## ##", "# # #", "#   #", "#   #"},  // M
    {"#   #", "##  #", "# # #", "#  ##", "#   #"},  // N
    {" ### ", "#   #", "#   #", "#   #", " ### "},  // O
    {"#### ", "#   #", "#### ", "#    ", "#    "},  // P
    {" ### ", "#   #", "# # #", "#  # ", " ## #"},  // Q
    {"#### ", "#   #", "#### ", "#  # ", "#   #"},  // R
    {" ####", "#    ", " ### ", "    #", "#### "},  // S
    {"#####", "  #  ", "  #  ", "  #  ", "  #  "},  // T
    {"#   #", "#   #", "#   #", "#   #", " ### "},  // U
    {"#   #", "#   #", "#   #", " # # ", "  #  "},  // V
    {"#   #", "#   #", "# # #", "## ##", "#   #"},  // W
    {"#   #", " # # ", "  #  ", " # # ", "#   #"},  // X
}};

constexpr std::array<Glyph, 10> kDigits = {{
    {" ### ", "#  ##", "# # #", "##  #", " ### "},  // 0
    {"  #  ", " ##  ", "  #  ", "  #  ", " ### "},  // 1
    {" ### ", "#   #", "  ## ", " #   ", "#####"},  // 2
    {"#### ", "    #", " ### ", "    #", "#### "},  // 3
    {"#   #", "#   #", "#####", "    #", "    #"},  // 4
    {"#####", "#    ", "#### ", "    #", "#### "},  // 5
    {" ### ", "#    ", "#### ", "#   #", " ### "},  // 6
    {"#####", "    #", "   # ", "  #  ", "  #  "},  // 7
    {" ### ", "#   #", " ### ", "#   #", " ### "},  // 8
    {" ### ", "#   #", " ####", "    #", " ### "},  // 9
}};

const Glyph* glyph_of(char c) {
    if (c >= 'a' && c <= 'x')
        return &kLetters[static_cast<std::size_t>(c - 'a')];
    if (c >= 'A' && c <= 'X')
        return &kLetters[static_cast<std::size_t>(c - 'A')];
    if (c >= '0' && c <= '9')
        return &kDigits[static_cast<std::size_t>(c - '0')];
    return nullptr;
}

}  // namespace

void draw_big_text(Screen& screen, int row, int col, std::string_view text, Attribute attr) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int left =
            col + static_cast<int>(i) * (kBigColumns + 1) + 2 * static_cast<int>(i / 2);
        const Glyph* glyph = glyph_of(text[i]);
        if (!glyph)
            continue;
        for (int r = 0; r < kBigRows; ++r) {
            for (int c = 0; c < kBigColumns; ++c) {
                const int at_row = row + r;
                const int at_col = left + c;
                if (at_row < 1 || at_row > kRows || at_col < 1 || at_col > kColumns)
                    continue;
                screen.at(at_row, at_col) =
                    Cell{(*glyph)[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)], attr};
            }
        }
    }
}

}  // namespace wwl
