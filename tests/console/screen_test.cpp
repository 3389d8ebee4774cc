/*
 * Drives the console through its printing, line end, colour and clear calls, then reads cells,
 * cursor and attributes back from console.screen. Rows and columns count from 1. A row filled to
 * column 80 leaves the cursor in kLineFull, and only what comes next moves it to another row; the
 * wrapping and fitting tests rest on this. FitRuleTest runs one body over a table of start columns
 * and lengths. The closing tests follow a refused colour through its error text to the awaited
 * key, and take a location text apart by position.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/console.hpp"
#include "support/console_fixture.hpp"
#include "support/screen_text.hpp"

namespace wwl {
namespace {

using test::background_at;
using test::row_text;
using test::row_trimmed;

class ScreenTest : public test::ConsoleTest {
  protected:
    // Writes col - 1 dots, so the cursor must stand in column 1 beforehand. Column 81 stands for a
    // full row: 80 dots leave the cursor in kLineFull.
    void move_to_column(int col) {
        for (int c = 1; c < col; ++c) write_char(console, '.');
    }
};

// The 80th star leaves the cursor waiting on its own row, so the line end goes to the next row
// with no empty one between. Three lines therefore end on row 4.
TEST_F(ScreenTest, FullWidthLineFollowedByLineEndTakesOneRow) {
    const std::string full(80, '*');
    print_text(console, full, LineEnd::end);
    print_text(console, full, LineEnd::end);
    print_text(console, "next", LineEnd::end);
    EXPECT_EQ(row_text(console.screen, 1), full);
    EXPECT_EQ(row_text(console.screen, 2), full);
    EXPECT_EQ(row_trimmed(console.screen, 3), "next");
    EXPECT_EQ(console.screen.row, 4);
    EXPECT_EQ(console.screen.col, 1);
}

// The first line end already puts the cursor in column 1 of row 2, so the second uses that row up
// and "b" lands on row 3.
TEST_F(ScreenTest, LineEndInColumnOneLeavesAnEmptyRow) {
    print_text(console, "a", LineEnd::end);
    make_line_end(console);
    print_text(console, "b");
    EXPECT_EQ(row_trimmed(console.screen, 2), "");
    EXPECT_EQ(row_trimmed(console.screen, 3), "b");
}

TEST_F(ScreenTest, CharacterAfterColumnEightyWrapsAndCursorWaitsInLineFullPosition) {
    write_raw(console, std::string(80, 'x'));
    EXPECT_EQ(console.screen.row, 1);
    EXPECT_EQ(console.screen.col, kLineFull);
    EXPECT_EQ(visible_cursor_column(console.screen), 80);
    write_char(console, 'y');
    EXPECT_EQ(console.screen.at(2, 1).ch, 'y');
    EXPECT_EQ(console.screen.col, 2);
}

struct FitCase {
    int start_column;
    std::size_t length;
    bool moves_to_next_row;
    int end_column;  // where the cursor stands after the item
};

// GoogleTest finds this overload by argument lookup and puts its text in failure messages in place
// of the raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.length << " characters from column " << c.start_column;
}

// Test names must be unique and made of letters, digits and underscores, so each pair of length
// and start column may stand in the table only once.
std::string name_of_case(const ::testing::TestParamInfo<FitCase>& info) {
    return std::to_string(info.param.length) + "_characters_from_column_" +
           std::to_string(info.param.start_column);
}

class FitRuleTest : public ScreenTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitRuleTest, ItemStartsOnNextRowOnlyWhenItDoesNotFit) {
    const FitCase c = GetParam();
    move_to_column(c.start_column);
    print_text(console, std::string(c.length, 'T'));
    const int expected_row = c.moves_to_next_row ? 2 : 1;
    EXPECT_EQ(console.screen.row, expected_row);
    // The end column tells a moved item from a split one: 62 characters split at column 30 would
    // leave 51 on row 1 and 11 on row 2, ending in column 12 and not 63.
    EXPECT_EQ(console.screen.col, c.end_column);
    if (c.moves_to_next_row) {
        EXPECT_EQ(console.screen.at(2, 1).ch, 'T');
    }
}

// An item fits when start + length - 1 is at most 80: 30 + 62 - 1 = 91 moves, 19 + 62 - 1 = 80
// just fits. On a full row an empty item moves nothing, while a single character goes to row 2.
INSTANTIATE_TEST_SUITE_P(Cases, FitRuleTest,
                         ::testing::Values(FitCase{30, 62, true, 63},
                                           FitCase{19, 62, false, kLineFull},
                                           FitCase{1, 80, false, kLineFull},
                                           FitCase{81, 0, false, kLineFull},
                                           FitCase{81, 1, true, 2}),
                         name_of_case);

// The number 5 prints as three characters, the blanks around it included. From column 79 it would
// need column 81 and moves; from 78 it ends exactly in column 80.
TEST_F(ScreenTest, NumberItemIsFittedWhole) {
    move_to_column(79);
    print_number(console, 5.0f);
    EXPECT_EQ(console.screen.row, 2);
    EXPECT_EQ(row_text(console.screen, 2).substr(0, 3), " 5 ");

    // Brings the cursor back to row 1, column 1, where move_to_column has to start.
    clear_screen(console);
    move_to_column(78);
    print_number(console, 5.0f);
    EXPECT_EQ(console.screen.row, 1);
    EXPECT_EQ(console.screen.col, kLineFull);
    EXPECT_EQ(row_text(console.screen, 1).substr(77), " 5 ");
}

TEST_F(ScreenTest, ColourChangeAffectsOnlyLaterCells) {
    print_text(console, "blue");
    set_colors(console, std::nullopt, 10);
    print_text(console, "green");
    set_colors(console, std::nullopt, 8);
    print_text(console, "black");
    // The words fill columns 1 to 4, 5 to 9 and 10 to 14, so each check looks at the first cell of
    // one word.
    EXPECT_EQ(background_at(console.screen, 1, 1), 1);
    EXPECT_EQ(background_at(console.screen, 1, 5), 2);   // index 10 shows green
    EXPECT_EQ(background_at(console.screen, 1, 10), 0);  // index 8 shows black
    EXPECT_EQ(test::foreground_at(console.screen, 1, 10), 15);
}

TEST_F(ScreenTest, BlinkFromForegroundSixteen) {
    // 31 is 16 + 15: the cell blinks and its foreground reads back as 15.
    set_colors(console, 31, std::nullopt);
    write_char(console, 'b');
    const Attribute a = console.screen.at(1, 1).attr;
    EXPECT_TRUE(blinks(a));
    EXPECT_EQ(foreground_of(a), 15);
}

TEST_F(ScreenTest, LineEndOnRowTwentyFourScrollsWithNewRowInCurrentColours) {
    for (int r = 1; r <= 24; ++r) {
        // No line end before the first row or after the last, so the cursor is left on row 24 with
        // nothing scrolled yet.
        if (r > 1)
            make_line_end(console);
        print_text(console, "row " + std::to_string(r));
    }
    const Screen before = console.screen;
    set_colors(console, std::nullopt, 4);
    make_line_end(console);
    EXPECT_EQ(row_trimmed(console.screen, 1), "row 2");
    EXPECT_EQ(row_trimmed(console.screen, 23), "row 24");
    EXPECT_EQ(row_trimmed(console.screen, 24), "");
    EXPECT_TRUE(test::row_background_is(console.screen, 24, 1, 80, 4));
    // The cells array counts from 0, unlike at(), so index 24 is row 25.
    EXPECT_EQ(console.screen.cells[24], before.cells[24]);  // row 25 untouched
    EXPECT_EQ(console.screen.row, 24);
    EXPECT_EQ(console.screen.scroll_count, before.scroll_count + 1);
}

TEST_F(ScreenTest, ClearBlanksRowTwentyFiveInCurrentColours) {
    set_colors(console, std::nullopt, 4);
    print_text(console, "text");
    clear_screen(console);
    EXPECT_EQ(row_trimmed(console.screen, 1), "");
    EXPECT_TRUE(test::row_background_is(console.screen, 25, 1, 80, 4));
    EXPECT_EQ(console.screen.row, 1);
    EXPECT_EQ(console.screen.col, 1);
}

TEST_F(ScreenTest, ColourIndexOutOfRangeIsFatal) {
    // The key has to be queued first, because the stop sequence inside set_colors waits for one.
    backend.type("x");
    print_text(console, "before", LineEnd::end);
    set_colors(console, 32, std::nullopt);
    EXPECT_EQ(console.ending, Ending::fatal_error);
    EXPECT_EQ(exit_status(console), 1);
    EXPECT_EQ(console.screen.foreground, 15);
    // The message row (this long message wraps onto a second row), an
    // empty row, the stop sequence.
    const std::string error_text = row_text(console.screen, 3) + row_trimmed(console.screen, 4);
    EXPECT_EQ(error_text.rfind("Chiamata di funzione non lecita nel riga ", 0), 0u) << error_text;
    // The module name is padded to eight characters, hence the two blanks after CONSOLE.
    EXPECT_NE(error_text.find(" del modulo CONSOLE  all'indirizzo "), std::string::npos)
        << error_text;
    EXPECT_EQ(row_trimmed(console.screen, 5), "");
    EXPECT_EQ(row_trimmed(console.screen, 6), "Premere un tasto per tornare al sistema");
    EXPECT_EQ(backend.keys_left(), 0u);  // the awaited key was taken, not shown
    EXPECT_EQ(console.screen.row, 7);
}

TEST(LocationText, NamesLineModuleAndAddress) {
    const std::string text = location_text(Location::here());
    // " nel riga N del modulo NAME____ all'indirizzo SSSS:OOOO"
    EXPECT_EQ(text.rfind(" nel riga ", 0), 0u);
    const auto module = text.find(" del modulo ");
    ASSERT_NE(module, std::string::npos);
    EXPECT_EQ(text.substr(module + 12, 8), "SCREEN_T");
    const auto address = text.find(" all'indirizzo ");
    // " del modulo " has 12 characters and the name 8, so the address text must begin 20 after the
    // module text.
    ASSERT_EQ(address, module + 20);
    const std::string hex = text.substr(address + 15);
    ASSERT_EQ(hex.size(), 9u);
    EXPECT_EQ(hex[4], ':');
}

}  // namespace
}  // namespace wwl
