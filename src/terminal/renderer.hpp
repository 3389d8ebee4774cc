// Turns the screen model into the bytes that bring a terminal to it. It
// remembers what the terminal shows (the front buffer, its colours and its
// cursor) and sends only what changed: a typed character costs the
// character itself. No input or output of its own.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.hpp"
#include "terminal/terminal_size.hpp"

namespace wwl {

struct RenderOptions {
    // Colours as the exact 24-bit RGB of the PC palette, for terminals that
    // say so (COLORTERM truecolor or 24bit); otherwise the 16 ANSI colours.
    bool truecolor = false;
    // Colours as the nearest of a 256-colour terminal's fixed colours (its
    // colour cube and grey ramp), where truecolor is not set.
    bool indexed256 = false;
};

// The colours for a terminal by its TERM and COLORTERM (either may be
// null): 24-bit when COLORTERM says truecolor or 24bit, 256 colours when
// TERM names a 256-colour terminal, the 16 ANSI colours otherwise.
RenderOptions colour_options(const char* term, const char* colorterm);

// The 256-colour index nearest to PC colour `pc` (0 to 15).
int indexed256_of_pc(int pc);

// Shown in place of the screen on a terminal smaller than 80x24: the whole
// text where it fits, else the longest shorter form that does.
inline constexpr std::string_view kWindowTooSmall =
    "Ventana demasiado pequena: se necesitan 80 columnas y 24 filas";
std::string_view window_too_small_text(int columns);

class Renderer {
  public:
    explicit Renderer(RenderOptions options = {}, TerminalSize size = {});

    // The bytes from what the terminal shows to `screen`, cursor included.
    std::string update(const Screen& screen);
    // The terminal changed size: the next update draws everything.
    void resize(TerminalSize size);
    // What the terminal shows is unknown (a resize, the program resumed):
    // the next update clears it and draws everything.
    void redraw();
    // Only the first `bytes` of the last update reached the terminal: the
    // cells it did not get are unknown, and the next update draws them.
    void sent(std::size_t bytes);
    // The bytes that hand the terminal to the shell: colours reset and the
    // cursor at the start of the row below the last row in use.
    std::string leave();

  private:
    void begin_output(std::string& out);
    struct Cursor {
        int row = 0;  // 0: unknown
        int col = 0;
    };
    // Cells of one row set in the front buffer by the current update, and
    // where in its bytes they are complete.
    struct Drawn {
        std::size_t end;
        int row;
        int from;
        int to;
    };

    bool fits() const;
    int rows_drawn() const;
    void start_full_redraw(std::string& out);
    void scroll(std::string& out, const Screen& screen);
    void draw_cells(std::string& out, const Screen& screen, bool everything);
    int erasable_run(const Screen& screen, int row, int col, bool everything) const;
    void erase(std::string& out, const Screen& screen, int row, int from, int to);
    void set_shape(std::string& out, bool insert);
    void move_to(std::string& out, const Screen& screen, int row, int col);
    bool can_fill(const Screen& screen, int row, int from, int to) const;
    void set_attribute(std::string& out, Attribute want, bool blank);
    void put(std::string& out, const Cell& cell);

    RenderOptions options_;
    TerminalSize size_;
    // What the terminal shows, valid only when front_known_.
    std::array<std::array<Cell, kColumns>, kRows> front_{};
    bool front_known_ = false;
    std::uint64_t scrolls_drawn_ = 0;
    Cursor cursor_;
    Attribute sgr_ = 0;
    bool sgr_known_ = false;
    bool shape_known_ = false;
    bool insert_shape_ = false;
    bool too_small_shown_ = false;
    // What the last update sent, for sent(): its size, the bytes that must
    // all arrive for the front buffer to hold (a clear, a scroll), the cells.
    std::size_t update_size_ = 0;
    std::size_t whole_from_ = 0;
    std::vector<Drawn> drawn_;
    // An update was cut short, maybe inside a control sequence.
    bool cut_ = false;
    // The cursor row of the last screen drawn, for leave().
    int model_row_ = 1;
    int model_col_ = 1;
};

}  // namespace wwl
