/*
 * Drives the line editor key by key on a scripted console and compares its state with what the
 * screen shows. A prompt is written, an editor is started where the cursor was left, and a list of
 * keys, built from text and single keys, is applied in order. One table covers lines that stay in
 * row 1, where the expected row and column follow directly from the line and the edit position.
 * The other tests count beeps, check colours, or work out the cells by hand for lines that reach
 * column 80, wrap or scroll.
 */
#include "console/line_editor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/scripted_backend.hpp"
#include "support/console_fixture.hpp"
#include "support/names.hpp"
#include "support/screen_text.hpp"

namespace wwl {
namespace {

using test::row_text;
using test::row_trimmed;

constexpr Key kLeft = key(KeyCode::left);
constexpr Key kRight = key(KeyCode::right);
constexpr Key kHome = key(KeyCode::home);
constexpr Key kEnd = key(KeyCode::end);
constexpr Key kIns = key(KeyCode::insert);
constexpr Key kBack = key(KeyCode::backspace);
constexpr Key kDel = key(KeyCode::del);
constexpr Key kTab = key(KeyCode::tab);
constexpr Key kWordLeft = key(KeyCode::word_left);
constexpr Key kWordRight = key(KeyCode::word_right);
constexpr Key kToEnd = key(KeyCode::delete_to_end);
constexpr Key kEsc = key(KeyCode::clear_line);

// Keys for a text, followed by more keys.
std::vector<Key> typed(std::string_view text, std::vector<Key> then = {}) {
    std::vector<Key> keys = keys_of_text(text);
    keys.insert(keys.end(), then.begin(), then.end());
    return keys;
}

// Joins two key lists so that a case can go on typing after editing keys, as in typed("abc",
// {kLeft, kLeft}) + typed("X"). The left list is taken by value, so extending it leaves the
// caller's list as it was.
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class LineEditorTest : public test::ConsoleTest {
  protected:
    // Writes the prompt, starts an editor after it and applies the keys.
    LineEditor edit(std::string_view prompt, const std::vector<Key>& keys) {
        // The prompt has to come first: the editor is given only the console, so the line starts
        // where the cursor stands at that moment.
        write_raw(console, prompt);
        LineEditor e = start_line_editor(console);
        for (const Key& k : keys) apply_key(console, e, k);
        return e;
    }
};

struct EditCase {
    const char* name;
    std::vector<Key> keys;
    std::string line;
    // Number of characters before the cursor, so 0 at the start and the line's length at the end.
    int pos;
    bool insert;
};

// GoogleTest finds this by the namespace of EditCase and prints the key names when a case fails.
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name << ": " << names_of(c.keys);
}

class EditKeysTest : public LineEditorTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditKeysTest, LineAndScreenAgree) {
    const EditCase& c = GetParam();
    const LineEditor e = edit("? ", c.keys);
    EXPECT_EQ(e.line, c.line);
    EXPECT_EQ(e.pos, c.pos);
    EXPECT_EQ(e.insert, c.insert);
    // Insert mode shows in two places, the editor and the screen's cursor, and a key that changes
    // one must change both.
    EXPECT_EQ(console.screen.insert_cursor, c.insert);
    // The row shows the marker, the line, and blanks where characters went.
    std::string shown = "? " + c.line;
    // Trailing blanks cannot be seen in a trimmed row, so they are cut here too: "12345678"
    // followed by eight blanks is compared as "? 12345678". The question mark of the marker stays,
    // so the search finds at least one character.
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(row_trimmed(console.screen, 1), shown);
    EXPECT_EQ(console.screen.row, 1);
    // Columns count from 1 and the marker takes two of them, so edit position 2 stands in column
    // 5. The sum holds only while the line fits in row 1.
    EXPECT_EQ(console.screen.col, 3 + c.pos);
}

// Left turns insert mode off, so after Ins and Left the X replaces c and gives "abX". Tab writes
// blanks up to the next position divisible by eight: from 2 it writes six, and from 8 a full
// eight. Word moves stop at letters or digits, not at signs or points: in "45.5 -10 ab" the edit
// position goes from 11 to 9 and then to 6, the 1 behind the minus. Backspace at position 0 has
// nothing to its left and removes the character under the cursor instead.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditKeysTest,
    ::testing::Values(
        EditCase{"Overwrite", typed("abc", {kLeft, kLeft}) + typed("X"), "aXc", 2, false},
        EditCase{"InsertAtStart", typed("abc", {kHome, kIns}) + typed("X"), "Xabc", 1, true},
        EditCase{"LeftTurnsInsertOff", typed("abc", {kIns, kLeft}) + typed("X"), "abX", 3, false},
        EditCase{"BackspaceLeavesInsertOn", typed("abc", {kIns, kLeft, kIns, kBack}), "ac", 1,
                 true},
        EditCase{"BackspaceAtStartTakesCharacterUnderCursor", typed("abc", {kHome, kBack}), "bc", 0,
                 false},
        EditCase{"BackspaceInMiddle", typed("abc", {kLeft, kBack}), "ac", 1, false},
        EditCase{"Del", typed("abc", {kHome, kRight, kDel}), "ac", 1, false},
        EditCase{"DelAtEndDoesNothing", typed("abc", {kDel}), "abc", 3, false},
        EditCase{"RightAtEndAddsBlank", typed("ab", {kRight}) + typed("c"), "ab c", 4, false},
        EditCase{"TabToNextMultipleOfEight", typed("ab", {kTab}) + typed("c"), "ab      c", 9,
                 false},
        EditCase{"TabFromMultipleOfEightTypesEight", typed("12345678", {kTab}), "12345678        ",
                 16, false},
        EditCase{"TabOverwritesWithInsertOff", typed("abcdefghij", {kHome, kTab}), "        ij", 8,
                 false},
        EditCase{"TabInsertsWithInsertOn", typed("abc", {kHome, kIns, kTab}), "        abc", 8,
                 true},
        EditCase{"HomeAndEnd", typed("abc", {kHome, kEnd}) + typed("d"), "abcd", 4, false},
        EditCase{"DeleteToEnd", typed("abcdef", {kHome, kRight, kRight, kToEnd}), "ab", 2, false},
        EditCase{"EscClearsLine", typed("abc", {kEsc}) + typed("d"), "d", 1, false},
        EditCase{"EscTurnsInsertOff", typed("abc", {kIns, kEsc}), "", 0, false},
        EditCase{"WordLeftTwice", typed("45.5 -10 ab", {kWordLeft, kWordLeft}), "45.5 -10 ab", 6,
                 false},
        EditCase{"WordLeftSkipsPunctuationToWordStart", typed("ab.cd", {kWordLeft, kWordLeft}),
                 "ab.cd", 0, false},
        EditCase{"WordRightToNextWordStart", typed("ab  cd ef", {kHome, kWordRight, kWordRight}),
                 "ab  cd ef", 7, false},
        EditCase{"WordRightAtLastWordGoesToEnd", typed("ab cd", {kHome, kWordRight, kWordRight}),
                 "ab cd", 5, false},
        EditCase{"IgnoredKeyChangesNothing", typed("ab", {key(KeyCode::ignored)}), "ab", 2, false}),
    test::NameOfCase{});

TEST_F(LineEditorTest, BeepingKeysLeaveLineAlone) {
    const LineEditor e = edit("? ", typed("ab", {key(KeyCode::beep), key(KeyCode::beep)}));
    EXPECT_EQ(e.line, "ab");
    EXPECT_EQ(backend.beeps, 2);
}

TEST_F(LineEditorTest, LineStopsAt255CharactersWithABeepEach) {
    // Two characters more than the line can hold, so the last two are refused with a beep each.
    LineEditor e = edit("? ", typed(std::string(257, '7')));
    EXPECT_EQ(e.line.size(), 255u);
    EXPECT_EQ(backend.beeps, 2);
    // Overwriting inside a full line is still allowed, inserting is not.
    apply_key(console, e, kHome);
    apply_key(console, e, character_key('1'));
    apply_key(console, e, kIns);
    // The 1 has replaced the first 7 and moved the edit position to 1. Inserting the 2 there would
    // need a 256th character, so the line still begins with "17" and the third beep sounds.
    apply_key(console, e, character_key('2'));
    EXPECT_EQ(e.line.substr(0, 2), "17");
    EXPECT_EQ(backend.beeps, 3);
    // Right at the end of a full line adds nothing either.
    apply_key(console, e, kEnd);
    // In a shorter line this key would append a blank, as the table's RightAtEndAddsBlank shows.
    apply_key(console, e, kRight);
    EXPECT_EQ(e.line.size(), 255u);
    EXPECT_EQ(backend.beeps, 4);
}

TEST_F(LineEditorTest, TypedTextWrapsAtColumnEighty) {
    // With the marker the prompt fills 77 columns, which leaves columns 78 to 80 for "abc" and
    // sends "def" to row 2. The index 77 used on the row's text counts from 0 and so means column
    // 78.
    const std::string prompt(75, 'P');
    const LineEditor e = edit(prompt + "? ", typed("abcdef"));
    EXPECT_EQ(row_text(console.screen, 1).substr(77), "abc");
    EXPECT_EQ(row_trimmed(console.screen, 2), "def");
    EXPECT_EQ(console.screen.row, 2);
    EXPECT_EQ(console.screen.col, 4);
    EXPECT_EQ(e.pos, 6);
}

// Walking the line with Left and Right, the cursor stands on the cell of the
// character at the edit position: the 79th character after the input marker
// is the 81st of the screen's row, so it stands in row 2, column 1.
TEST_F(LineEditorTest, LeftAndRightAcrossTheWrapStayOnTheCharactersCell) {
    const int length = 100;
    LineEditor e = edit("? ", typed(std::string(length, 'x'), {kHome}));
    const auto expect_on_character = [&](int pos) {
        const int offset = 2 + pos;  // the marker takes columns 1 and 2
        // Position 77 gives offset 79, the last cell of row 1. Position 78 gives offset 80 and so
        // row 2, column 1.
        EXPECT_EQ(console.screen.row, 1 + offset / kColumns) << "at " << pos;
        EXPECT_EQ(console.screen.col, 1 + offset % kColumns) << "at " << pos;
        EXPECT_LE(console.screen.col, kColumns) << "at " << pos;
    };
    // Stops on the last character, position 99, because position 100 is behind the text and has no
    // character to stand on.
    for (int pos = 1; pos < length; ++pos) {
        apply_key(console, e, kRight);
        // An assertion that ends the test, since after one wrong step every later position would
        // be off as well.
        ASSERT_EQ(e.pos, pos);
        expect_on_character(pos);
    }
    // The first loop left the editor at position 99, so the first Left must reach 98.
    for (int pos = length - 2; pos >= 0; --pos) {
        apply_key(console, e, kLeft);
        ASSERT_EQ(e.pos, pos);
        expect_on_character(pos);
    }
    EXPECT_EQ(e.line, std::string(length, 'x'));
}

TEST_F(LineEditorTest, LineEndingAtColumnEightyLeavesCursorLineFull) {
    const LineEditor e = edit(std::string(75, 'P') + "? ", typed("abc"));
    EXPECT_EQ(console.screen.row, 1);
    // The third character fills column 80, and the cursor waits in the line-full state of row 1.
    // It moves to row 2 only when another character is written.
    EXPECT_EQ(console.screen.col, kLineFull);
    EXPECT_EQ(e.pos, 3);
    EXPECT_EQ(row_trimmed(console.screen, 2), "");
}

TEST_F(LineEditorTest, DeletingAcrossTheWrapRedrawsBothRows) {
    LineEditor e = edit(std::string(75, 'P') + "? ", typed("abcdef", {kHome, kDel}));
    EXPECT_EQ(e.line, "bcdef");
    // Removing the a pulls d back over the row boundary, and row 2 must lose its old last cell.
    // The cursor returns to the first character of the line, in column 78.
    EXPECT_EQ(row_text(console.screen, 1).substr(77), "bcd");
    EXPECT_EQ(row_trimmed(console.screen, 2), "ef");
    EXPECT_EQ(console.screen.row, 1);
    EXPECT_EQ(console.screen.col, 78);
}

TEST_F(LineEditorTest, TypingPastRowTwentyFourScrollsAndKeepsTheLineTogether) {
    // Each text ends its row, so after 23 of them the cursor stands at the start of row 24 and the
    // prompt goes there.
    for (int r = 1; r < 24; ++r) print_text(console, "row " + std::to_string(r), LineEnd::end);
    LineEditor e = edit(std::string(70, 'P') + "? ", typed(std::string(20, 'x')));
    EXPECT_EQ(row_trimmed(console.screen, 22), "row 23");
    EXPECT_EQ(row_text(console.screen, 23).substr(72), std::string(8, 'x'));
    EXPECT_EQ(row_trimmed(console.screen, 24), std::string(12, 'x'));
    // The ninth x no longer fits behind the 72 columns of prompt and marker, and the screen
    // scrolls by one row. The editor's start row has to follow from 24 to 23, or later keys would
    // be drawn one row too low.
    EXPECT_EQ(e.start_row, 23);
    // Editing after the scroll still lands on the right cells.
    apply_key(console, e, kHome);
    apply_key(console, e, character_key('y'));
    EXPECT_EQ(console.screen.at(23, 73).ch, 'y');
    EXPECT_EQ(console.screen.row, 23);
    EXPECT_EQ(console.screen.col, 74);
}

TEST_F(LineEditorTest, EchoTakesTheCurrentColours) {
    set_colors(console, std::nullopt, 10);
    edit("? ", typed("5"));
    // The marker takes columns 1 and 2, so the typed 5 is in column 3. Its cell reports background
    // 2 for the 10 that was set.
    EXPECT_EQ(test::background_at(console.screen, 1, 3), 2);
}

}  // namespace
}  // namespace wwl
