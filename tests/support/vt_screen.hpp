// The one reader of what a terminal shows after the program's bytes: a
// small VT terminal that knows the controls the renderer sends (cursor
// moves, erasing, the scroll region, autowrap on and off, the colours, the
// cursor's shape, the bell). Tests apply the renderer's updates or the
// program's whole output to it and read the cells back.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wwl::test {

class VtScreen {
  public:
    struct Glyph {
        char ch = ' ';
        int fg = -1;  // ANSI 0-15 or 24-bit 0xRRGGBB + 16; -1 the default
        int bg = -1;
        bool blink = false;
    };

    // A terminal of `rows` x `columns` whose cells show `before` (what stood
    // there before the program), autowrap on or off.
    VtScreen(int rows, int columns, char before = ' ', bool autowrap = true);

    // Applies the bytes. False when one of them, or a sequence, is none that
    // the renderer sends: `error` names the first such. Everything is still
    // applied as a terminal would, what it does not know skipped; the few
    // controls that it knows beyond the renderer's (ESC 7 and 8, CSI B, d,
    // f, K, and J other than 2) count as such errors all the same.
    bool apply(std::string_view bytes);

    const Glyph& at(int r, int c) const { return grid_[r - 1][c - 1]; }
    int row() const { return row_; }
    int col() const { return col_; }
    // The rows' characters, trailing blanks removed.
    std::vector<std::string> rows() const;

    int shape = -1;  // the last cursor shape set (DECSCUSR), -1 for none
    int bells = 0;
    std::string error;

  private:
    void fail(const std::string& why);
    void put(char c);
    void line_feed();
    std::size_t escape(std::string_view bytes, std::size_t i);
    void csi(const std::string& params, char final_byte);
    void sgr(const std::vector<int>& n);
    void erase_in_line(int mode);
    void erase_in_display(int mode);
    Glyph blank() const { return Glyph{' ', fg_, bg_, false}; }

    int rows_;
    int columns_;
    int top_ = 1;
    int bottom_;
    std::vector<std::vector<Glyph>> grid_;
    int row_ = 1;
    int col_ = 1;  // columns + 1: a character waits to wrap (autowrap on)
    bool autowrap_;
    int fg_ = -1;
    int bg_ = -1;
    bool blink_ = false;
    std::pair<int, int> saved_{1, 1};
};

// The rows (trailing blanks removed) that `output` leaves on a terminal of
// `rows` x `columns` that starts blank.
std::vector<std::string> rows_shown(std::string_view output, int rows = 25, int columns = 80);

}  // namespace wwl::test
