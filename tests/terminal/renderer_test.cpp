/*
 * Plays the renderer's bytes on a small model terminal and checks that it shows what the console's
 * screen model holds; where cost matters, the exact bytes are pinned too. Console helpers change
 * the model, update() turns the difference from the last update into bytes, the terminal applies
 * them, and shows() compares the two. The renderer relies on what it remembers of the terminal, so
 * its output has to be applied in order and without gaps. After a resize both sides start afresh:
 * the renderer is told the new size and the terminal is replaced.
 */
#include "terminal/renderer.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "support/names.hpp"
#include "support/vt_screen.hpp"

namespace wwl {
namespace {

// ---- The terminal the renderer draws on --------------------------------------
// Applying the renderer's bytes to it and comparing with the model checks
// the cursor and colour bookkeeping, not only the strings.

// As the renderer finds a terminal: autowrap off, which the back end turns
// off first, and something other than blanks shown on it.
test::VtScreen fresh_terminal(int rows, int columns) {
    // The '.' filling makes a cell that was never drawn visible as a mismatch; on a blank terminal
    // a skipped blank could pass as drawn.
    return test::VtScreen(rows, columns, '.', false);
}

// The PC palette has blue in bit 0 and red in bit 2, ANSI the other way round. So 1 (blue) becomes
// 4 and 3 (cyan) becomes 6, while 0, 2, 5 and 7 stay as they are.
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kPcRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                            0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                            0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The colour the mini terminal records for a PC colour.
int shown_colour(int pc, bool truecolor) {
    // The 16 added to a 24-bit colour keeps it apart from the palette numbers 0 to 15: black is
    // 16, not 0. In the palette the bright bit is carried over, so PC 9 is 4 + 8 = 12.
    return truecolor ? kPcRgb[pc] + 16 : kAnsiOfPc[pc & 7] + (pc & 8);
}

// Compares the terminal with the model: characters, colours, blink on
// characters (a blank shows only its background), and the cursor.
testing::AssertionResult shows(const test::VtScreen& t, const Screen& s, int rows_drawn,
                               bool truecolor = false) {
    for (int r = 1; r <= rows_drawn; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            const Cell& want = s.at(r, c);
            const test::VtScreen::Glyph& got = t.at(r, c);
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
    // On a terminal of 24 rows a model cursor on row 25 is expected on row 24. The column goes
    // through visible_cursor_column, because the model has a line-full position while the
    // terminal's cursor stays on a real column.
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
        // The colours come before the clear, which fills the cells with the colours then in force.
        set_colors(console, 15, 1);
        clear_screen(console);
        first = renderer.update(console.screen);
        // A fatal failure here keeps the test body from running on a terminal that is already out
        // of step.
        ASSERT_TRUE(term.apply(first)) << term.error;
    }

    // One update, applied to the terminal; the bytes it cost.
    std::string update() {
        std::string out = renderer.update(console.screen);
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(term.apply(out)) << term.error;
        return out;
    }

    Console console;
    Renderer renderer{RenderOptions{}, TerminalSize{25, 80}};
    test::VtScreen term = fresh_terminal(25, 80);
    std::string first;
};

TEST_F(RendererTest, FirstUpdateClearsAndDrawsEveryCell) {
    // rfind with position 0 tests for a prefix: attributes reset, cursor home, screen cleared, in
    // that order.
    EXPECT_EQ(first.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
    EXPECT_TRUE(shows(term, console.screen, 25));
    EXPECT_EQ(update(), "");  // nothing changed, nothing sent
}

TEST_F(RendererTest, TypedCharacterCostsOneByte) {
    write_raw(console, "Coordenadas ? ");
    // Sends the prompt on its own, so that its bytes are not counted with the first typed
    // character.
    update();
    for (char ch : std::string("41 42 50")) {
        write_char(console, ch);
        EXPECT_EQ(update(), std::string(1, ch));
    }
    EXPECT_TRUE(shows(term, console.screen, 25));
}

TEST_F(RendererTest, CharacterInColumn80StaysThereThenTheNextRowStarts) {
    // The x's fill columns 1 to 79 and the y takes column 80. The model starts the next row only
    // when the z comes; as autowrap is off, the renderer has to go there itself with a line feed
    // and a carriage return.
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
    // Each step sends just what differs from the colours in force. From 15 on 1, background 2
    // needs 42 alone; then 4 on 4 needs 31 and 41; then foreground 31, which is 15 plus 16 for
    // blinking, needs 97 and 5 while the background stays.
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
    // Done by hand as the line editor would: the c is blanked and the cursor set on its column.
    // The terminal's cursor stands in column 4, so it steps back to 3, writes a blank that moves
    // it to 4, and steps back again.
    console.screen.at(1, 3).ch = ' ';
    console.screen.col = 3;
    EXPECT_EQ(update(), "\b \b");
}

TEST_F(RendererTest, ScrollUsesTheRegionAndDrawsOnlyTheNewRow) {
    // Fills all 24 rows but leaves the last one unended, as ending it would scroll too early.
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
    // The red comes first, since the row scrolled in takes the current background. The region of
    // rows 1 to 24 keeps row 25 still while the line feed on row 24 scrolls. Resetting the region
    // sends the cursor home, so it must be placed on row 24 again before the text.
    EXPECT_EQ(out, "\x1b[41m\x1b[1;24r\x1b[24H\n\x1b[r\x1b[24Hnew");
    EXPECT_TRUE(shows(term, console.screen, 25));
    // This is the ANSI number: PC blue, 1, is recorded as 4. Red would be 1.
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
    // Three scrolls share one region setting. With the sequences of the test above that makes 7 +
    // 5 + 3 + 3 + 5 = 23 bytes, while drawing even one full row again would break the limit of 30.
    EXPECT_NE(out.find("\x1b[24H\n\n\n\x1b[r"), std::string::npos);
    EXPECT_LT(out.size(), 30u);
    EXPECT_TRUE(shows(term, console.screen, 25));
}

TEST(RendererScroll, TerminalOf24RowsScrollsWithoutARegion) {
    Console console;
    set_colors(console, 15, 1);
    clear_screen(console);
    Renderer renderer{RenderOptions{}, TerminalSize{24, 80}};
    test::VtScreen term = fresh_terminal(24, 80);
    for (int r = 1; r < kScrollRows; ++r) make_line_end(console);
    write_raw(console, "bottom");
    ASSERT_TRUE(term.apply(renderer.update(console.screen))) << term.error;
    make_line_end(console);
    const std::string out = renderer.update(console.screen);
    // Row 24 is the terminal's last row here, so a bare line feed on it scrolls and there is no
    // row 25 to protect. The cursor is already in column 1 and needs no second move.
    EXPECT_EQ(out, "\x1b[24H\n");
    ASSERT_TRUE(term.apply(out)) << term.error;
    EXPECT_TRUE(shows(term, console.screen, 24));
}

TEST_F(RendererTest, ResizeRedrawsEverything) {
    write_raw(console, "menu");
    update();
    renderer.resize(TerminalSize{30, 100});
    term = fresh_terminal(30, 100);
    const std::string out = update();
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
    EXPECT_TRUE(shows(term, console.screen, 25));
    // The clear has to follow the attribute reset. With the blue still in force it would also
    // colour the rows below 25.
    EXPECT_EQ(term.at(26, 1).bg, -1);  // below the screen: the terminal's own
}

TEST_F(RendererTest, SmallWindowAsksForALargerOneUntilItGrows) {
    // One column short is enough to count as too small; the message is looked for cut to the 79
    // columns there are.
    renderer.resize(TerminalSize{24, 79});
    std::string out = renderer.update(console.screen);
    EXPECT_NE(out.find(kWindowTooSmall.substr(0, 79)), std::string::npos);
    write_raw(console, "typed meanwhile");
    EXPECT_EQ(renderer.update(console.screen), "");
    renderer.resize(TerminalSize{25, 80});
    term = fresh_terminal(25, 80);
    // Text written while the window was small was never sent, so this update has to draw the whole
    // model, not just later changes.
    update();
    EXPECT_TRUE(shows(term, console.screen, 25));
}

TEST(RendererRows, Row25IsDrawnOnlyWhereTheTerminalHasIt) {
    Console console;
    set_colors(console, 15, 1);
    clear_screen(console);
    // Two renderers read the same model, each keeping its own record of its terminal.
    Renderer on24{RenderOptions{}, TerminalSize{24, 80}};
    Renderer on25{RenderOptions{}, TerminalSize{25, 80}};
    test::VtScreen term24 = fresh_terminal(24, 80);
    test::VtScreen term25 = fresh_terminal(25, 80);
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
    // 15 on 1 occurs in both modes; the suffix keeps the two names apart, as GoogleTest requires
    // unique ones.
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
    // The colours are expected right after the opening reset, home and clear, so exactly as many
    // characters as the expected string has are compared from there.
    EXPECT_EQ(out.substr(std::string("\x1b[0m\x1b[H\x1b[2J").size(), std::string(c.sgr).size()),
              c.sgr);
}

// A foreground from 16 up blinks: 28 is 16 + 12, bright red, hence 91 with a 5 at the end. A
// background keeps its low three bits: 10 shows as 2, green, and 8 as 0, black, in 24-bit colour
// too.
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
    // The first update in SetUp has already set shape 3, the blinking underline; inserting uses 1,
    // the blinking block. The shape is remembered, so an update without a change sends nothing.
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
    // The text takes row 1, so the cursor is left at the start of row 2 with the colours reset.
    EXPECT_EQ(renderer.leave(), "\x1b[0m\x1b[2H");
}

TEST_F(RendererTest, LeaveOnTheLastRowScrollsTheScreen) {
    for (int r = 1; r < kRows; ++r) make_line_end(console);
    // Line ends scroll within rows 1 to 24 and do not reach row 25, so the cursor and the
    // character are put there directly.
    console.screen.row = kRows;
    console.screen.at(kRows, 1).ch = 'x';
    update();
    // No free row is left below row 25; the line feed scrolls the terminal to make one.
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
        test::VtScreen term = fresh_terminal(25, 80);
        ASSERT_TRUE(term.apply(renderer.update(console.screen))) << term.error;
        // The braces build a string of three characters, so byte 0 is kept as well. write_raw
        // gives control bytes a cell like any other: a line feed in the middle still leaves the z
        // in column 3.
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
        // A fixed seed for each size, so that a failing step can be met again.
        std::mt19937 random(20240601u + static_cast<unsigned>(size.rows));
        Console console;
        set_colors(console, 15, 1);
        clear_screen(console);
        // The 40-row terminal is also the one drawn in 24-bit colour, so both colour modes are
        // covered.
        Renderer renderer{RenderOptions{size.rows == 40}, size};
        test::VtScreen term = fresh_terminal(size.rows, size.columns);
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
                // One step in 100 gets here and one in five of those clears, about 6 clears in
                // 3000 steps.
                clear_screen(console);  // rare, so that the screen fills and scrolls
            }
            // About a third of the steps send an update, so changes pile up between updates as in
            // real use.
            if (random() % 3 != 0)
                continue;  // several changes may come in one update
            ASSERT_TRUE(term.apply(renderer.update(console.screen))) << term.error;
            ASSERT_TRUE(shows(term, console.screen, drawn, size.rows == 40)) << "step " << step;
        }
    }
}

}  // namespace
}  // namespace wwl
