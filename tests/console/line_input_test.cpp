/*
 * Runs whole reads of a number or a text against a scripted keyboard, from the prompt to the final
 * outcome. The script is queued first, then one input call takes keys until a line is accepted,
 * the input ends or a break stops it. A refused line does not return to the caller: the read
 * prints its messages, repeats the prompt and goes on with the next keys of the same script. The
 * variable passed in changes only on acceptance, so the tests give it a start value and look for
 * it afterwards.
 */
#include "console/line_input.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/console_fixture.hpp"
#include "support/screen_text.hpp"

namespace wwl {
namespace {

using test::row_trimmed;

using LineInputTest = test::ConsoleTest;

TEST_F(LineInputTest, NumberAfterPromptAndMarker) {
    backend.type("  +4 5.5 \n");
    float value = 0;
    ASSERT_EQ(input_number(console, "Valor ", value), ReadOutcome::accepted);
    EXPECT_FLOAT_EQ(value, 45.5f);
    // The read adds the marker "? " to the prompt by itself. The echo keeps the blanks as typed,
    // though the number is read as 45.5 without them.
    EXPECT_EQ(row_trimmed(console.screen, 1), "Valor ?   +4 5.5");
    EXPECT_EQ(console.screen.row, 2);
    EXPECT_EQ(console.screen.col, 1);
}

TEST_F(LineInputTest, RefusedLineRunsRedoSequenceAndKeepsValue) {
    backend.type("abc\n");
    float value = 7;
    // The second prompt finds the script empty, so the read ends there and the refused line has
    // left the 7 in place.
    EXPECT_EQ(input_number(console, "N ", value), ReadOutcome::end_of_input);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(row_trimmed(console.screen, 1), "N ? abc");
    EXPECT_EQ(row_trimmed(console.screen, 2), "");
    EXPECT_EQ(row_trimmed(console.screen, 3), "Ricominciare da capo");
    EXPECT_EQ(row_trimmed(console.screen, 4), "N ?");
}

TEST_F(LineInputTest, OverflowAddsItsMessageRow) {
    // 1E39 is above the largest float, about 3.4E38. Its message takes row 3 and pushes the redo
    // message and the new prompt down one row, compared with a line refused without a message.
    backend.type("1E39\n12\n");
    float value = 7;
    ASSERT_EQ(input_number(console, "N ", value), ReadOutcome::accepted);
    EXPECT_EQ(value, 12);
    EXPECT_EQ(row_trimmed(console.screen, 1), "N ? 1E39");
    EXPECT_EQ(row_trimmed(console.screen, 2), "");
    EXPECT_EQ(row_trimmed(console.screen, 3), "Overflow");
    EXPECT_EQ(row_trimmed(console.screen, 4), "Ricominciare da capo");
    EXPECT_EQ(row_trimmed(console.screen, 5), "N ? 12");
}

TEST_F(LineInputTest, CallersCheckRefusesWithItsOwnMessage) {
    backend.type("75\n30\n");
    float value = 1;
    int checked = 0;
    // The check receives the converted number. Returning a text refuses the line and shows that
    // text, while returning nothing accepts it.
    const NumberCheck below_sixty = [&](float v) -> std::optional<std::string_view> {
        ++checked;
        if (v >= 60)
            return "Valor fuera de rango";
        return std::nullopt;
    };
    ASSERT_EQ(input_number(console, "M ", value, below_sixty), ReadOutcome::accepted);
    EXPECT_EQ(value, 30);
    // Once for each line that was read as a number: 75 is refused, 30 passes.
    EXPECT_EQ(checked, 2);
    EXPECT_EQ(row_trimmed(console.screen, 3), "Valor fuera de rango");
    EXPECT_EQ(row_trimmed(console.screen, 4), "Ricominciare da capo");
    EXPECT_EQ(row_trimmed(console.screen, 5), "M ? 30");
}

TEST_F(LineInputTest, TextIsTrimmedAndCommaRefused) {
    backend.type("S,N\n  s  \n");
    std::string value = "before";
    ASSERT_EQ(input_text(console, "P ", value), ReadOutcome::accepted);
    EXPECT_EQ(value, "s");
    // The redo message directly follows the blank row, so the comma is refused without a message
    // of its own.
    EXPECT_EQ(row_trimmed(console.screen, 3), "Ricominciare da capo");
}

TEST_F(LineInputTest, EditedLineIsWhatIsRead) {
    backend.press(character_key('1'));
    backend.press(character_key('x'));
    backend.press(key(KeyCode::backspace));
    backend.press(character_key('2'));
    // Moves the edit position to 0 before Enter, to show that the whole line "12" is read and not
    // just the part before the cursor.
    backend.press(key(KeyCode::home));
    backend.press(key(KeyCode::enter));
    float value = 0;
    ASSERT_EQ(input_number(console, "", value), ReadOutcome::accepted);
    EXPECT_EQ(value, 12);
    EXPECT_EQ(console.screen.row, 2);  // Enter ends the line wherever the edit position stands
    EXPECT_FALSE(console.screen.insert_cursor);
}

TEST_F(LineInputTest, EndOfInputLeavesValueAndEndsRead) {
    backend.type("12");  // no Enter: the script runs out mid-line
    float value = 3;
    EXPECT_EQ(input_number(console, "N ", value), ReadOutcome::end_of_input);
    EXPECT_EQ(value, 3);
    // The ending is also recorded in the console, so code that runs after the read can see why it
    // stopped.
    EXPECT_EQ(console.ending, Ending::end_of_input);
}

TEST_F(LineInputTest, CtrlDOnEmptyLineEndsInputElsewhereBeeps) {
    backend.press(character_key('1'));
    // The line holds "1", so this key only beeps and reading goes on. Once the line is cleared,
    // the same key ends the input.
    backend.press(key(KeyCode::end_of_file));
    backend.press(key(KeyCode::clear_line));
    backend.press(key(KeyCode::end_of_file));
    float value = 3;
    EXPECT_EQ(input_number(console, "N ", value), ReadOutcome::end_of_input);
    EXPECT_EQ(backend.beeps, 1);
    EXPECT_EQ(backend.keys_left(), 0u);
}

TEST_F(LineInputTest, CtrlCWhileReadingInterruptsAndStops) {
    backend.type("12");
    backend.press(key(KeyCode::break_request));
    // These keys are queued behind the break and must not be read as an answer or as the key that
    // the stop message waits for.
    backend.type("pending\nkey");
    float value = 3;
    EXPECT_EQ(input_number(console, "N ", value), ReadOutcome::stopped);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(console.ending, Ending::break_request);
    // 128 plus 2, the number of SIGINT, as shells report a program ended by Ctrl-C.
    EXPECT_EQ(exit_status(console), 130);
    // "*Interruzione*" at the cursor, a line end, the stop message.
    EXPECT_EQ(row_trimmed(console.screen, 1), "N ? 12*Interruzione*");
    EXPECT_EQ(row_trimmed(console.screen, 2), "Premere un tasto per tornare al sistema");
    EXPECT_EQ(console.screen.row, 3);
    EXPECT_GE(backend.discards, 1);  // waiting keys were dropped
    EXPECT_EQ(backend.finishes, 1);
}

TEST_F(LineInputTest, BreakFromOutsideIsNoticedAtTheNextKey) {
    backend.type("12\n");
    // The break arrives before the second key, so the 1 is already on the screen and the 2 never
    // appears.
    backend.request_break_before_key(2);
    float value = 3;
    EXPECT_EQ(input_number(console, "N ", value), ReadOutcome::stopped);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(row_trimmed(console.screen, 1), "N ? 1*Interruzione*");
}

// A console that was given no back end has no keyboard: a read finds the
// input ended, and a stop sequence ends without waiting for a key.
TEST(ConsoleWithoutBackEnd, ReadFindsTheInputEndedAndAStopEnds) {
    Console console;
    float value = 3;
    EXPECT_EQ(input_number(console, "N ", value), ReadOutcome::end_of_input);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(console.ending, Ending::end_of_input);
    EXPECT_EQ(row_trimmed(console.screen, 1), "N ?");

    // A second console is needed because the first one already carries an ending.
    Console stopped;
    fatal_error(stopped, kOverflow);
    EXPECT_EQ(stopped.ending, Ending::fatal_error);
    EXPECT_EQ(row_trimmed(stopped.screen, 4), "Premere un tasto per tornare al sistema");
}

}  // namespace
}  // namespace wwl
