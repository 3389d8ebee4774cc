// The program on a pseudo-terminal whose link stalls, as a slow or stuck
// line does: the screen comes right once the link goes on, and the signals
// and the break key end the run while it is stuck, on both screens of the
// terminal's loop. A terminal too small for the screen says so on one line.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "flow/program.hpp"
#include "support/console_fixture.hpp"
#include "support/names.hpp"
#include "support/pty.hpp"
#include "support/screen_text.hpp"
#include "support/screens.hpp"
#include "terminal/drawing_backend.hpp"
#include "terminal/renderer.hpp"

namespace wwl {
namespace {

using namespace std::chrono_literals;
using test::kFirstScreenDrawn;
using test::LoopScreen;
using test::PtySession;
using test::PtySetup;

constexpr auto kLimit = 15s;

// The screen the program shows once it has read `typed` (LF for Enter).
std::vector<std::string> model_rows_after(std::string_view typed) {
    test::SnapshotBackend backend(typed);
    backend.snapshot_before_key = backend.keys_left();
    auto program = std::make_unique<Program>();
    program->console.backend = &backend;
    run_program(*program);
    const Screen shown = backend.snapshot.value_or(program->console.screen);
    std::vector<std::string> rows;
    for (int r = 1; r <= kRows; ++r) rows.push_back(test::row_trimmed(shown, r));
    return rows;
}

// The link stops while the answers are typed and stays stopped well past a
// second; once it goes on, the terminal shows what the program shows.
TEST(StalledTerminal, ScreenIsRightOnceTheLinkGoesOn) {
    const std::vector<std::string> want = model_rows_after("S\n41\n42\n");
    PtySession pty(WWLOCATOR_BINARY, PtySetup{.nonblocking = true});
    ASSERT_TRUE(pty.started());
    ASSERT_TRUE(pty.wait_for(kFirstScreenDrawn)) << pty.output;
    pty.stall();
    for (const char* typed : {"S\r", "4", "1", "\r", "4", "2", "\r"}) {
        pty.type(typed);
        ASSERT_TRUE(pty.wait_input_taken());
    }
    // The stall itself: longer than any give-up that would drop the rest.
    std::this_thread::sleep_for(1500ms);
    pty.resume();
    EXPECT_TRUE(pty.wait_until([&](const std::string& out) {
        return test::rows_shown(out) == want;
    })) << testing::PrintToString(test::rows_shown(pty.output));
    pty.type("\x03");
    ASSERT_TRUE(pty.wait_for("*Interruzione*"));
    // The stop sequence drops what is typed during its pause: a key again
    // until the program ends.
    std::optional<int> status;
    for (int i = 0; i < 50 && !status; ++i) {
        pty.type("x");
        status = pty.wait_exit(200ms);
    }
    EXPECT_EQ(status, 130);
    EXPECT_EQ(pty.flags_now(), pty.flags_before);
}

struct WhileStalled {
    const char* name;
    bool nonblocking;
    const char* typed;  // while the link is stopped
    int signal_number;  // sent instead, when not 0
    int status;
};

void PrintTo(const WhileStalled& c, std::ostream* os) {
    *os << c.name;
}

class EndWhileStalled : public testing::TestWithParam<std::tuple<WhileStalled, LoopScreen>> {};

// The first screen waits for the terminal, which takes nothing from the
// start.
TEST_P(EndWhileStalled, EndsAtOnceWithTheModesRestored) {
    const auto& [w, screen] = GetParam();
    PtySession pty(WWLOCATOR_BINARY,
                   PtySetup{.nonblocking = w.nonblocking, .stalled = true, .args = screen.args});
    ASSERT_TRUE(pty.started());
    ASSERT_TRUE(pty.wait_output_blocked());
    if (w.signal_number != 0)
        kill(pty.pid(), w.signal_number);
    else
        pty.type(w.typed);
    EXPECT_EQ(pty.wait_exit(kLimit), w.status);
    EXPECT_TRUE(test::same_modes(pty.modes_now(), pty.before));
    EXPECT_EQ(pty.flags_now(), pty.flags_before);
}

INSTANTIATE_TEST_SUITE_P(
    Pty, EndWhileStalled,
    testing::Combine(
        testing::Values(WhileStalled{"break_key", true, "\x03", 0, 130},
                        WhileStalled{"break_key_blocking", false, "\x03", 0, 130},
                        WhileStalled{"sigint", true, "", SIGINT, 130},
                        WhileStalled{"sigterm", true, "", SIGTERM, 128 + SIGTERM},
                        WhileStalled{"sigterm_blocking", false, "", SIGTERM, 128 + SIGTERM},
                        WhileStalled{"sighup_blocking", false, "", SIGHUP, 128 + SIGHUP}),
        testing::ValuesIn(test::kLoopScreens)),
    test::NameOfCaseOnScreen{});

// Until the program is stopped, as the process table shows it.
bool comes_to_a_stop(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    for (;;) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t after_name = line.rfind(')');
        if (after_name != std::string::npos && after_name + 2 < line.size() &&
            line[after_name + 2] == 'T')
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
}

class EndWhileStalledThenResumed : public testing::TestWithParam<LoopScreen> {};

// Ended while its first screen waits for the terminal, which took none of
// it: once the link goes on, the terminal gets the end of the run whole,
// first cancelling whatever sequence the update might have been cut in.
// The program is stopped while the link goes on, so that SIGTERM comes
// before the terminal has room.
TEST_P(EndWhileStalledThenResumed, TerminalGetsTheEndAfterTheCut) {
    const LoopScreen& screen = GetParam();
    PtySession pty(WWLOCATOR_BINARY, PtySetup{.stalled = true, .args = screen.args});
    ASSERT_TRUE(pty.started());
    ASSERT_TRUE(pty.wait_output_blocked());
    kill(pty.pid(), SIGSTOP);
    ASSERT_TRUE(comes_to_a_stop(pty.pid()));
    pty.resume();
    kill(pty.pid(), SIGTERM);
    kill(pty.pid(), SIGCONT);
    EXPECT_EQ(pty.wait_exit(kLimit), 128 + SIGTERM);
    EXPECT_TRUE(pty.output.starts_with("\x18")) << testing::PrintToString(pty.output);
    EXPECT_TRUE(pty.output.ends_with(kDrawingUndo)) << testing::PrintToString(pty.output);
    EXPECT_TRUE(test::same_modes(pty.modes_now(), pty.before));
}

INSTANTIATE_TEST_SUITE_P(Pty, EndWhileStalledThenResumed, testing::ValuesIn(test::kLoopScreens),
                         test::NameOfCase{});

struct SmallTerminal {
    const char* name;
    int rows;
    int columns;
    const char* shown;
};

void PrintTo(const SmallTerminal& c, std::ostream* os) {
    *os << c.name;
}

class TooSmall : public testing::TestWithParam<std::tuple<SmallTerminal, LoopScreen>> {};

// The whole message, in a form that fits; grown to 80x25, the screen.
TEST_P(TooSmall, SaysSoOnOneLineThenWaitsForALargerOne) {
    const auto& [t, screen] = GetParam();
    PtySession session(WWLOCATOR_BINARY,
                       PtySetup{.rows = t.rows, .columns = t.columns, .args = screen.args});
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for(t.shown)) << session.output;
    std::vector<std::string> want(static_cast<std::size_t>(t.rows));
    want[0] = t.shown;
    EXPECT_EQ(test::rows_shown(session.output, t.rows, t.columns), want);
    const std::size_t small = session.output.size();
    session.resize(25, 80);
    ASSERT_TRUE(session.wait_for(screen.drawn, small)) << session.output.substr(small);
    session.type("\x03");
    if (screen.after_break) {
        ASSERT_TRUE(session.wait_for(screen.after_break, small));
    }
    EXPECT_EQ(session.press_keys_until_exit(), 130);
}

INSTANTIATE_TEST_SUITE_P(
    Pty, TooSmall,
    testing::Combine(
        testing::Values(
            SmallTerminal{"10_rows_40_columns", 10, 40, "Ventana pequena: se necesitan 80x24"},
            SmallTerminal{"5_rows_13_columns", 5, 13, "Ventana 80x24"},
            SmallTerminal{"23_rows_80_columns", 23, 80,
                          "Ventana demasiado pequena: se necesitan 80 columnas y 24 filas"}),
        testing::ValuesIn(test::kLoopScreens)),
    test::NameOfCaseOnScreen{});

}  // namespace
}  // namespace wwl
