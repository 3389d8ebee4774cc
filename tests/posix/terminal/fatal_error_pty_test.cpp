// The fatal-error path of a real run, through a small program that takes the
// terminal as wwlocator does and stops on "Overflow" at once: the message
// row with its location, the stop sequence, exit status 1, the terminal's
// modes given back.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/process.hpp"
#include "support/pty.hpp"

namespace {

using namespace std::chrono_literals;
using wwl::test::PtySession;

constexpr const char* kPressAKey = "Premere un tasto per tornare al sistema";

// The probe's first row names the line of its call; the message row must
// name the same line and the probe's module, padded to 8 characters.
std::string expected_message_row(const std::string& first_row) {
    std::smatch line;
    if (!std::regex_match(first_row, line, std::regex("fatal_error from line ([0-9]+)")))
        return "(no line number in \"" + first_row + "\")";
    return "Overflow nel riga " + line[1].str() +
           " del modulo FATAL_PR all'indirizzo [0-9A-F]{4}:[0-9A-F]{4}";
}

TEST(FatalErrorPty, MessageRowThenStopSequenceThenExitStatusOne) {
    PtySession session{WWLOCATOR_FATAL_PROBE};
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for(kPressAKey)) << session.output;
    // Well past the short pause, nothing typed: the program still waits.
    EXPECT_FALSE(session.wait_exit(1500ms).has_value());

    const std::optional<int> status = session.press_keys_until_exit();
    ASSERT_TRUE(status.has_value()) << "still running: " << session.output;
    EXPECT_EQ(*status, 1);
    EXPECT_TRUE(wwl::test::same_modes(session.modes_now(), session.before));
    EXPECT_GT(session.output.rfind("\x1b[?7h"), session.output.rfind("\x1b[?7l"));

    const std::vector<std::string> rows = wwl::test::rows_shown(session.output);
    // The error comes on a row of its own after the text on the cursor's row,
    // an empty row follows, and the key pressed is not shown after the prompt.
    EXPECT_TRUE(std::regex_match(rows[1], std::regex(expected_message_row(rows[0])))) << rows[1];
    EXPECT_EQ(rows[2], "");
    EXPECT_EQ(rows[3], kPressAKey);
}

// A key pressed during the stop sequence's short pause is discarded: the
// program waits on, and only the key pressed after the pause ends it.
TEST(FatalErrorPty, KeyPressedDuringTheShortPauseIsDiscarded) {
    PtySession session{WWLOCATOR_FATAL_PROBE};
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for(kPressAKey)) << session.output;
    // The pause began as the text was written, before it reached us: a key
    // 250 ms after we saw it falls within the pause's 500 ms.
    const auto shown = std::chrono::steady_clock::now();
    std::this_thread::sleep_until(shown + 250ms);
    session.type("x");
    if (std::chrono::steady_clock::now() - shown > 400ms)
        GTEST_SKIP() << "the machine was too busy to press the key within the pause";
    EXPECT_FALSE(session.wait_exit(1500ms).has_value())
        << "the key typed during the pause was read";
    session.type("y");
    EXPECT_EQ(session.wait_exit(15s), 1);
    EXPECT_TRUE(wwl::test::same_modes(session.modes_now(), session.before));
}

// Without a terminal the transcript shows the same rows, and the end of the
// input counts as the key.
TEST(FatalErrorTranscript, SameRowsAndExitStatusOne) {
    const wwl::test::ProcessResult result = wwl::test::run_with_input(WWLOCATOR_FATAL_PROBE, "");
    EXPECT_EQ(result.exit_status, 1);
    const std::regex layout("\f?(fatal_error from line [0-9]+)\n(.*)\n\n(.*)\n");
    std::smatch rows;
    ASSERT_TRUE(std::regex_match(result.output, rows, layout)) << result.output;
    EXPECT_TRUE(std::regex_match(rows[2].str(), std::regex(expected_message_row(rows[1].str()))))
        << rows[2];
    EXPECT_EQ(rows[3], kPressAKey);
}

}  // namespace
