#include "terminal/renderer.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "support/names.hpp"

namespace wwl {
namespace {

// ---- A small terminal: just the sequences the renderer may send ---------
// Applying the renderer's bytes to it and comparing with the model checks
// the cursor and colour bookkeeping, not only the strings.
class MiniTerminal {
  public:
    struct Glyph {
        char ch = '.';  // what stood before the program: never a blank
        int fg = -1;    // ANSI 0-15 or 24-bit 0xRRGGBB + 16; -1 the default
        int bg = -1;
        bool blink = false;
    };

    MiniTerminal(int rows, int columns)
        : rows_(rows), columns_(columns), bottom_(rows), grid_(rows, std::vector<Glyph>(columns)) {}

    // False at the first byte it does not know.
    bool apply(const std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c == '\x1b') {
                if (i + 1 >= bytes.size() || bytes[i + 1] != '[')
                    return fail("ESC without [");
                std::size_t end = i + 2;
                while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
                if (end >= bytes.size())
                    return fail("unfinished CSI");
                if (!csi(bytes.substr(i + 2, end - i - 2), bytes[end]))
                    return false;
                i = end;
            } else if (c == '\r') {
                col_ = 1;
            } else if (c == '\n') {
                line_feed();
            } else if (c == '\b') {
                col_ = std::max(1, col_ - 1);
            } else if (c == '\a') {
                ++bells;
            } else if (c >= 0x20 && c < 0x7F) {
                grid_[row_ - 1][col_ - 1] = Glyph{c, fg_, bg_, blink_};
                col_ = std::min(col_ + 1, columns_);  // autowrap is off
            } else {
                return fail("control byte " + std::to_string(c));
            }
        }
        return true;
    }

    const Glyph& at(int r, int c) const { return grid_[r - 1][c - 1]; }
    int row() const { return row_; }
    int col() const { return col_; }
    int shape = -1;
    int bells = 0;
    std::string error;

  private:
    bool fail(const std::string& why) {
        error = why;
        return false;
    }

    static std::vector<int> numbers(const std::string& params) {
        std::vector<int> n;
        std::size_t start = 0;
        while (start <= params.size()) {
            const std::size_t semi = params.find(';', start);
            const std::string part = params.substr(start, semi - start);
            n.push_back(part.empty() ? -1 : std::stoi(part));
            if (semi == std::string::npos)
                break;
            start = semi + 1;
        }
        return n;
    }

    void line_feed() {
        if (row_ == bottom_) {
            for (int r = top_; r < bottom_; ++r) grid_[r - 1] = grid_[r];
            grid_[bottom_ - 1].assign(columns_, Glyph{' ', fg_, bg_, false});
        } else if (row_ < rows_) {
            ++row_;
        }
    }

    bool csi(const std::string& params, char final_byte) {
        if (final_byte == 'q') {
            shape = params.empty() ? 0 : params[0] - '0';
            return true;
        }
        if (params == "?7l" || params == "?7h" || params == "?25h")
            return true;
        const std::vector<int> n = numbers(params);
        const int first = n[0] < 0 ? 1 : n[0];
        switch (final_byte) {
            case 'H':
                row_ = std::clamp(first, 1, rows_);
                col_ = std::clamp(n.size() > 1 && n[1] > 0 ? n[1] : 1, 1, columns_);
                return true;
            case 'G':
                col_ = std::clamp(first, 1, columns_);
                return true;
            case 'C':
                col_ = std::min(col_ + first, columns_);
                return true;
            case 'D':
                col_ = std::max(col_ - first, 1);
                return true;
            case 'A':
                row_ = std::max(row_ - first, 1);
                return true;
            case 'r':
                top_ = first;
                bottom_ = n.size() > 1 && n[1] > 0 ? n[1] : rows_;
                row_ = col_ = 1;
                return true;
            case 'X':
                for (int c = col_; c < col_ + first && c <= columns_; ++c)
                    grid_[row_ - 1][c - 1] = Glyph{' ', fg_, bg_, false};
                return true;
            case 'J':
                if (n[0] != 2)
                    return fail("J other than 2");
                for (auto& line : grid_) line.assign(columns_, Glyph{' ', fg_, bg_, false});
                return true;
            case 'm':
                return sgr(n);
            default:
                return fail(std::string("CSI ") + final_byte);
        }
    }

    bool sgr(const std::vector<int>& n) {
        for (std::size_t i = 0; i < n.size(); ++i) {
            const int p = n[i] < 0 ? 0 : n[i];
            if (p == 0) {
                fg_ = bg_ = -1;
                blink_ = false;
            } else if (p >= 30 && p <= 37) {
                fg_ = p - 30;
            } else if (p >= 90 && p <= 97) {
                fg_ = p - 90 + 8;
            } else if (p >= 40 && p <= 47) {
                bg_ = p - 40;
            } else if (p == 5 || p == 25) {
                blink_ = p == 5;
            } else if ((p == 38 || p == 48) && i + 4 < n.size() && n[i + 1] == 2) {
                const int rgb = (n[i + 2] << 16) | (n[i + 3] << 8) | n[i + 4];
                (p == 38 ? fg_ : bg_) = rgb + 16;
                i += 4;
            } else {
                return fail("SGR " + std::to_string(p));
            }
        }
        return true;
    }

    int rows_;
    int columns_;
    int top_ = 1;
    int bottom_;
    std::vector<std::vector<Glyph>> grid_;
    int row_ = 1;
    int col_ = 1;
    int fg_ = -1;
    int bg_ = -1;
    bool blink_ = false;
};

constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kPcRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                            0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                            0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The colour the mini terminal records for a PC colour.
int shown_colour(int pc, bool truecolor) {
    return truecolor ? kPcRgb[pc] + 16 : kAnsiOfPc[pc & 7] + (pc & 8);
}

// Compares the terminal with the model: characters, colours, blink on
// characters (a blank shows only its background), and the cursor.
testing::AssertionResult shows(const MiniTerminal& t, const Screen& s, int rows_drawn,
                               bool truecolor = false) {
    for (int r = 1; r <= rows_drawn; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            const Cell& want = s.at(r, c);
            const MiniTerminal::Glyph& got = t.at(r, c);
            const bool same =
                got.ch == want.ch && got.bg == shown_colour(background_of(want.attr), truecolor) &&
                (want.ch == ' ' || (got.fg == shown_colour(foreground_of(want.attr), truecolor) &&
                                    got.blink == blinks(want.attr)));
            if (!same)
                return testing::AssertionFailure()
                       << "cell " << r << "," << c << " shows '" << got.ch << "' fg " << got.fg
                       << " bg " << got.bg << ", model '" << want.ch << "'";
        }
    }
    const int cursor_row = std::min(s.row, rows_drawn);
    if (t.row() != cursor_row || t.col() != visible_cursor_column(s))
        return testing::AssertionFailure()
               << "cursor at " << t.row() << "," << t.col() << ", model " << cursor_row << ","
               << visible_cursor_column(s);
    return testing::AssertionSuccess();
}

// The program's usual start: white on blue, cleared, drawn once.
class RendererTest : public testing::Test {
  protected:
    void SetUp() override {
        set_colors(console, 15, 1);
        clear_screen(console);
        first = renderer.update(console.screen);
        ASSERT_TRUE(term.apply(first)) << term.error;
    }

    // One update, applied to the terminal; the bytes it cost.
    std::string update() {
        std::string out = renderer.update(console.screen);
        EXPECT_TRUE(term.apply(out)) << term.error;
        return out;
    }

    Console console;
    Renderer renderer{RenderOptions{}, TerminalSize{25, 80}};
    MiniTerminal term{25, 80};
    std::string first;
};

TEST_F(RendererTest, FirstUpdateClearsAndDrawsEveryCell) {
    EXPECT_EQ(first.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
    EXPECT_TRUE(shows(term, console.screen, 25));
    EXPECT_EQ(update(), "");  // nothing changed, nothing sent
}

TEST_F(RendererTest, TypedCharacterCostsOneByte) {
    write_raw(console, "Coordenadas ? ");
    update();
    for (char ch : std::string("41 42 50")) {
        write_char(console, ch);
        EXPECT_EQ(update(), std::string(1, ch));
    }
    EXPECT_TRUE(shows(term, console.screen, 25));
}

TEST_F(RendererTest, CharacterInColumn80StaysThereThenTheNextRowStarts) {
    write_raw(console, std::string(79, 'x'));
    update();
    write_char(console, 'y');  // column 80: the line-full position
    EXPECT_EQ(update(), "y");
    write_char(console, 'z');
    EXPECT_EQ(update(), "\n\rz");
    EXPECT_TRUE(shows(term, console.screen, 25));
}

TEST_F(RendererTest, AttributeChangeCostsOneSgr) {
    write_raw(console, "ab");
    update();
    set_colors(console, std::nullopt, 2);
    write_char(console, 'c');
    EXPECT_EQ(update(), "\x1b[42mc");
    set_colors(console, 4, 4);
    write_char(console, 'd');
    EXPECT_EQ(update(), "\x1b[31;41md");
    set_colors(console, 31, std::nullopt);
    write_char(console, 'e');
    EXPECT_EQ(update(), "\x1b[97;5me");
    EXPECT_TRUE(shows(term, console.screen, 25));
}

TEST_F(RendererTest, BackspaceAtTheEndCostsThreeBytes) {
    write_raw(console, "abc");
    update();
    console.screen.at(1, 3).ch = ' ';
    console.screen.col = 3;
    EXPECT_EQ(update(), "\b \b");
}

TEST_F(RendererTest, ScrollUsesTheRegionAndDrawsOnlyTheNewRow) {
    for (int r = 1; r <= kScrollRows; ++r) {
        write_raw(console, "row " + std::to_string(r));
        if (r < kScrollRows)
            make_line_end(console);
    }
    update();
    set_colors(console, std::nullopt, 4);
    make_line_end(console);  // row 24 scrolls; the new row is red
    write_raw(console, "new");
    const std::string out = update();
    EXPECT_EQ(out, "\x1b[41m\x1b[1;24r\x1b[24H\n\x1b[r\x1b[24Hnew");
    EXPECT_TRUE(shows(term, console.screen, 25));
    EXPECT_EQ(term.at(25, 1).bg, 4);  // row 25 kept the blue of the clear
}

TEST_F(RendererTest, SeveralScrollsInOneUpdate) {
    for (int r = 1; r < 30; ++r) {
        write_raw(console, "line " + std::to_string(r));
        make_line_end(console);
    }
    update();
    for (int r = 0; r < 3; ++r) make_line_end(console);
    const std::string out = update();
    EXPECT_NE(out.find("\x1b[24H\n\n\n\x1b[r"), std::string::npos);
    EXPECT_LT(out.size(), 30u);
    EXPECT_TRUE(shows(term, console.screen, 25));
}

TEST(RendererScroll, TerminalOf24RowsScrollsWithoutARegion) {
    Console console;
    set_colors(console, 15, 1);
    clear_screen(console);
    Renderer renderer{RenderOptions{}, TerminalSize{24, 80}};
    MiniTerminal term{24, 80};
    for (int r = 1; r < kScrollRows; ++r) make_line_end(console);
    write_raw(console, "bottom");
    ASSERT_TRUE(term.apply(renderer.update(console.screen))) << term.error;
    make_line_end(console);
    const std::string out = renderer.update(console.screen);
    EXPECT_EQ(out, "\x1b[24H\n");
    ASSERT_TRUE(term.apply(out)) << term.error;
    EXPECT_TRUE(shows(term, console.screen, 24));
}

TEST_F(RendererTest, ResizeRedrawsEverything) {
    write_raw(console, "menu");
    update();
    renderer.resize(TerminalSize{30, 100});
    term = MiniTerminal{30, 100};
    const std::string out = update();
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
    EXPECT_TRUE(shows(term, console.screen, 25));
    EXPECT_EQ(term.at(26, 1).bg, -1);  // below the screen: the terminal's own
}

TEST_F(RendererTest, SmallWindowAsksForALargerOneUntilItGrows) {
    renderer.resize(TerminalSize{24, 79});
    std::string out = renderer.update(console.screen);
    EXPECT_NE(out.find(kWindowTooSmall.substr(0, 79)), std::string::npos);
    write_raw(console, "typed meanwhile");
    EXPECT_EQ(renderer.update(console.screen), "");
    renderer.resize(TerminalSize{25, 80});
    term = MiniTerminal{25, 80};
    update();
    EXPECT_TRUE(shows(term, console.screen, 25));
}

TEST(RendererRows, Row25IsDrawnOnlyWhereTheTerminalHasIt) {
    Console console;
    set_colors(console, 15, 1);
    clear_screen(console);
    Renderer on24{RenderOptions{}, TerminalSize{24, 80}};
    Renderer on25{RenderOptions{}, TerminalSize{25, 80}};
    MiniTerminal term24{24, 80};
    MiniTerminal term25{25, 80};
    ASSERT_TRUE(term24.apply(on24.update(console.screen))) << term24.error;
    ASSERT_TRUE(term25.apply(on25.update(console.screen))) << term25.error;
    EXPECT_TRUE(shows(term24, console.screen, 24));
    EXPECT_TRUE(shows(term25, console.screen, 25));
}

struct ColourCase {
    int foreground;
    int background;
    bool truecolor;
    const char* sgr;
};

void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << "fg " << c.foreground << " bg " << c.background << (c.truecolor ? " 24-bit" : "");
}

std::string name_of_case(const testing::TestParamInfo<ColourCase>& info) {
    const ColourCase& c = info.param;
    return "foreground_" + std::to_string(c.foreground) + "_background_" +
           std::to_string(c.background) + (c.truecolor ? "_truecolor" : "");
}

class RendererColours : public testing::TestWithParam<ColourCase> {};

// From the terminal's unknown colours every part is set after a reset.
TEST_P(RendererColours, PcPaletteToSgr) {
    const ColourCase& c = GetParam();
    Console console;
    set_colors(console, c.foreground, c.background);
    clear_screen(console);
    write_char(console, 'x');
    Renderer renderer{RenderOptions{c.truecolor}, TerminalSize{25, 80}};
    const std::string out = renderer.update(console.screen);
    EXPECT_EQ(out.substr(std::string("\x1b[0m\x1b[H\x1b[2J").size(), std::string(c.sgr).size()),
              c.sgr);
}

INSTANTIATE_TEST_SUITE_P(
    Palette, RendererColours,
    testing::Values(ColourCase{15, 1, false, "\x1b[0;97;44m"},
                    ColourCase{7, 0, false, "\x1b[0;37;40m"},
                    ColourCase{8, 4, false, "\x1b[0;90;41m"},
                    ColourCase{14, 6, false, "\x1b[0;93;43m"},
                    ColourCase{3, 2, false, "\x1b[0;36;42m"},
                    ColourCase{1, 10, false, "\x1b[0;34;42m"},  // background 10 shows green
                    ColourCase{28, 5, false, "\x1b[0;91;45;5m"},
                    ColourCase{15, 1, true, "\x1b[0;38;2;255;255;255;48;2;0;0;170m"},
                    ColourCase{6, 8, true, "\x1b[0;38;2;170;85;0;48;2;0;0;0m"},
                    ColourCase{9, 3, true, "\x1b[0;38;2;85;85;255;48;2;0;170;170m"}),
    name_of_case);

TEST_F(RendererTest, InsertCursorChangesShape) {
    EXPECT_EQ(term.shape, 3);
    console.screen.insert_cursor = true;
    EXPECT_EQ(update(), "\x1b[1 q");
    EXPECT_EQ(update(), "");
    console.screen.insert_cursor = false;
    EXPECT_EQ(update(), "\x1b[3 q");
}

TEST_F(RendererTest, LeaveGoesBelowTheLastRowInUse) {
    print_text(console, "Premere un tasto per tornare al sistema", LineEnd::end);
    update();
    EXPECT_EQ(renderer.leave(), "\x1b[0m\x1b[2H");
}

TEST_F(RendererTest, LeaveOnTheLastRowScrollsTheScreen) {
    for (int r = 1; r < kRows; ++r) make_line_end(console);
    console.screen.row = kRows;
    console.screen.at(kRows, 1).ch = 'x';
    update();
    EXPECT_EQ(renderer.leave(), "\x1b[0m\x1b[25H\n");
}

// Whatever a cell holds, the terminal gets no control byte from it: DEL, the
// C0 and C1 controls and every other byte beyond ASCII show as "?".
TEST(RendererCells, ControlBytesAndDelAreNeverWrittenRaw) {
    for (int byte = 0; byte < 256; ++byte) {
        if (byte >= ' ' && byte <= '~')
            continue;
        const char ch = static_cast<char>(byte);
        Console console;
        set_colors(console, 15, 1);
        clear_screen(console);
        Renderer renderer{RenderOptions{}, TerminalSize{25, 80}};
        MiniTerminal term{25, 80};
        ASSERT_TRUE(term.apply(renderer.update(console.screen))) << term.error;
        write_raw(console, std::string{'a', ch, 'z'});
        const std::string out = renderer.update(console.screen);
        EXPECT_EQ(out, "a?z") << "byte " << byte;
        ASSERT_TRUE(term.apply(out)) << term.error;
        EXPECT_EQ(term.at(1, 2).ch, '?') << "byte " << byte;
    }
}

// Random changes to the model, in the ways the console makes them: the
// terminal must show the model after every update.
TEST(RendererProperty, TerminalAlwaysShowsTheModel) {
    for (const TerminalSize size :
         {TerminalSize{25, 80}, TerminalSize{24, 80}, TerminalSize{40, 132}}) {
        std::mt19937 random(20240601u + static_cast<unsigned>(size.rows));
        Console console;
        set_colors(console, 15, 1);
        clear_screen(console);
        Renderer renderer{RenderOptions{size.rows == 40}, size};
        MiniTerminal term{size.rows, size.columns};
        const int drawn = std::min(size.rows, kRows);
        for (int step = 0; step < 3000; ++step) {
            const int what = static_cast<int>(random() % 100);
            if (what < 55) {
                write_char(console, static_cast<char>(' ' + random() % 95));
            } else if (what < 70) {
                make_line_end(console);
            } else if (what < 80) {
                set_colors(console, static_cast<int>(random() % 32),
                           static_cast<int>(random() % 16));
            } else if (what < 92) {
                // The line editor moves the cursor within what it wrote.
                console.screen.col = 1 + static_cast<int>(random() % kLineFull);
            } else if (what < 99) {
                console.screen.insert_cursor = !console.screen.insert_cursor;
            } else if (random() % 5 == 0) {
                clear_screen(console);  // rare, so that the screen fills and scrolls
            }
            if (random() % 3 != 0)
                continue;  // several changes may come in one update
            ASSERT_TRUE(term.apply(renderer.update(console.screen))) << term.error;
            ASSERT_TRUE(shows(term, console.screen, drawn, size.rows == 40)) << "step " << step;
        }
    }
}

}  // namespace
}  // namespace wwl
