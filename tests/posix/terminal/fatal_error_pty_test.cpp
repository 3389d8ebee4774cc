// The fatal-error path of a real run, through a small program that takes the
// terminal as wwlocator does and stops on "Overflow" at once: the message
// row with its location, the stop sequence, exit status 1, the terminal's
// modes given back. And the terminal's own fatal errors, on both screens of
// its loop: a read or a write that fails for good, a crash.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/names.hpp"
#include "support/process.hpp"
#include "support/pty.hpp"
#include "support/screens.hpp"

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

// ---- The terminal's own fatal errors ---------------------------------------------

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

struct TerminalFault {
    const char* name;
    bool input_unreadable;
    bool output_unwritable;
    int signal_number;  // sent once the screen is up, when not 0
    const char* said;   // on the standard error (the terminal), if anything
    int status;
};

void PrintTo(const TerminalFault& f, std::ostream* os) {
    *os << f.name;
}

class TerminalFatalError
    : public testing::TestWithParam<std::tuple<TerminalFault, wwl::test::LoopScreen>> {};

// The run ends at once, with one line that says why, and the terminal's
// modes given back. A key is typed once the screen is up: the read that
// fails is the read of a key.
TEST_P(TerminalFatalError, EndsWithTheModesRestored) {
    const auto& [fault, screen] = GetParam();
    PtySession session(WWLOCATOR_BINARY,
                       wwl::test::PtySetup{.input_unreadable = fault.input_unreadable,
                                           .output_unwritable = fault.output_unwritable,
                                           .args = screen.args});
    ASSERT_TRUE(session.started());
    if (!fault.output_unwritable) {
        ASSERT_TRUE(session.wait_for(screen.drawn)) << session.output;
    }
    if (fault.signal_number != 0)
        kill(session.pid(), fault.signal_number);
    else
        session.type("x");
    const std::optional<int> status = session.wait_exit(15s);
    ASSERT_TRUE(status.has_value()) << "still running: " << session.output;
    // The crash handler gives the signal back to the handler before it,
    // which under AddressSanitizer reports and exits with a status of its own.
    if (fault.signal_number == SIGSEGV && kAddressSanitizer)
        EXPECT_NE(*status, 0) << session.output;
    else
        EXPECT_EQ(*status, fault.status) << session.output;
    if (fault.said) {
        EXPECT_NE(session.output.find(std::string(fault.said) + "\r\n"), std::string::npos)
            << session.output;
    }
    EXPECT_TRUE(wwl::test::same_modes(session.modes_now(), session.before));
}

INSTANTIATE_TEST_SUITE_P(
    Pty, TerminalFatalError,
    testing::Combine(
        testing::Values(TerminalFault{"read_fails", true, false, 0,
                                      "wwlocator: cannot read the input: Bad file descriptor", 1},
                        TerminalFault{"write_fails", false, true, 0,
                                      "wwlocator: cannot write the output: Bad file descriptor", 1},
                        TerminalFault{"crash", false, false, SIGSEGV, nullptr, 128 + SIGSEGV}),
        testing::ValuesIn(wwl::test::kLoopScreens)),
    wwl::test::NameOfCaseOnScreen{});

}  // namespace
