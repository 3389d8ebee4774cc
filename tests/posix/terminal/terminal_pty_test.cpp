// The built program on a pseudo-terminal made here: the terminal's modes are
// the same after it as before on every way out, with the exit statuses.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/names.hpp"
#include "support/pipes.hpp"
#include "support/pty.hpp"
#include "support/screens.hpp"

namespace {

using wwl::test::kFirstScreenDrawn;
using wwl::test::LoopScreen;
using wwl::test::NameOfCase;
using wwl::test::PtySession;
using wwl::test::PtySetup;
using wwl::test::rows_shown;
using wwl::test::same_modes;
using namespace std::chrono_literals;

constexpr auto kTimeout = 15s;

constexpr const char* kPressAKey = "Premere un tasto per tornare al sistema";
// The first menu's prompt with the break where the cursor stood.
constexpr const char* kBrokenPrompt = "Coordenadas --> WW Locator    (S) ? *Interruzione*";
constexpr const char* kBrokenPromptTyped = "Coordenadas --> WW Locator    (S) ? ab*Interruzione*";

std::string trimmed(const std::string& row) {
    return row.substr(0, row.find_last_not_of(' ') + 1);
}

// The program started and waiting at its first prompt.
class TerminalPty : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(session.started());
        ASSERT_TRUE(session.wait_for(kFirstScreenDrawn)) << session.output;
        mark = session.output.size();
    }

    PtySession session{WWLOCATOR_BINARY};
    std::size_t mark = 0;  // where the output after the first screen begins
};

struct WayOut {
    const char* name;
    const char* typed;  // at the first prompt
    int signal_number;  // sent instead, when not 0
    const char* shows;  // a text the program writes before its end, if any
    // The whole row it stands on, blanks at the end left out; the stop
    // sequence's message is the whole row below it.
    const char* row;
    bool stop_sequence;
    int status;  // -1: ended by the crash signal, whatever the status
};

void PrintTo(const WayOut& w, std::ostream* os) {
    *os << w.name;
}

class TerminalWayOut : public TerminalPty, public testing::WithParamInterface<WayOut> {};

TEST_P(TerminalWayOut, ModesRestoredWithItsExitStatus) {
    const WayOut& w = GetParam();
    if (w.signal_number != 0)
        kill(session.pid(), w.signal_number);
    else
        session.type(w.typed);
    if (w.shows) {
        ASSERT_TRUE(session.wait_for(w.shows, mark)) << session.output.substr(mark);
    }
    if (w.stop_sequence) {
        const std::size_t shown = session.output.find(w.shows, mark);
        ASSERT_TRUE(session.wait_for(kPressAKey, shown)) << session.output.substr(mark);
    }
    if (w.row) {
        const std::vector<std::string> rows = rows_shown(session.output);
        const auto at = std::find_if(rows.begin(), rows.end(), [&](const std::string& r) {
            return r.find(w.shows) != std::string::npos;
        });
        ASSERT_NE(at, rows.end()) << session.output.substr(mark);
        EXPECT_EQ(trimmed(*at), w.row);
        if (w.stop_sequence) {
            ASSERT_NE(at + 1, rows.end());
            EXPECT_EQ(trimmed(*(at + 1)), kPressAKey);
        }
    }
    const std::optional<int> status =
        w.stop_sequence ? session.press_keys_until_exit() : session.wait_exit(kTimeout);
    ASSERT_TRUE(status.has_value()) << "still running: " << session.output;
    if (w.status >= 0)
        EXPECT_EQ(*status, w.status);
    else
        EXPECT_NE(*status, 0);
    EXPECT_TRUE(same_modes(session.modes_now(), session.before));
    // Autowrap comes back on after the program turned it off.
    EXPECT_GT(session.output.rfind("\x1b[?7h"), session.output.rfind("\x1b[?7l"));
    EXPECT_NE(session.output.find("\x1b[?7l"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Pty, TerminalWayOut,
    testing::Values(
        WayOut{"farewell", "N\rN\r", 0, "Ciao e buoni DX", nullptr, false, 0},
        WayOut{"ctrl_d_on_empty_line", "\x04", 0, "Ciao e buoni DX", nullptr, false, 0},
        WayOut{"ctrl_c_at_prompt", "ab\x03", 0, "ab*Interruzione*", kBrokenPromptTyped, true, 130},
        WayOut{"sigint_from_outside", "", SIGINT, "*Interruzione*", kBrokenPrompt, true, 130},
        WayOut{"sigterm", "", SIGTERM, nullptr, nullptr, false, 143},
        WayOut{"sighup", "", SIGHUP, nullptr, nullptr, false, 129},
        WayOut{"crash", "", SIGSEGV, nullptr, nullptr, false, -1}),
    NameOfCase{});

// Each typed character is echoed by exactly one byte: the character itself.
TEST_F(TerminalPty, TypedCharacterCostsOneByte) {
    const std::string typed = "41 42 50";
    for (std::size_t i = 1; i <= typed.size(); ++i) {
        session.type(typed.substr(i - 1, 1));
        ASSERT_TRUE(session.wait_for(typed.substr(0, i), mark)) << session.output.substr(mark);
    }
    session.type("\x03");
    ASSERT_TRUE(session.wait_for("*Interruzione*", mark));
    EXPECT_EQ(session.output.substr(mark, typed.size() + 14), typed + "*Interruzione*");
    EXPECT_EQ(session.press_keys_until_exit(), 130);
}

// Escape sequences, UTF-8 and control bytes typed at a prompt never reach
// the terminal as they are.
TEST_F(TerminalPty, OddBytesAreNotEchoed) {
    session.type("\xc3\xa9\x1b[99~\x1b[1;5A\x01\x1bOx\x1b[[Zk\x03");
    ASSERT_TRUE(session.wait_for(kPressAKey, mark)) << session.output.substr(mark);
    const std::size_t stop = session.output.find("*Interruzione*", mark);
    EXPECT_EQ(session.output.substr(mark, stop - mark), "k");
    // The beeps ring with the next update, after the keys typed together.
    EXPECT_NE(session.output.find('\a', stop), std::string::npos);
    EXPECT_EQ(session.press_keys_until_exit(), 130);
}

class ResizeOnScreen : public testing::TestWithParam<LoopScreen> {};

TEST_P(ResizeOnScreen, BelowTheMinimumAsksForALargerWindow) {
    const LoopScreen& screen = GetParam();
    PtySession session(WWLOCATOR_BINARY, PtySetup{.args = screen.args});
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for(screen.drawn)) << session.output;
    const std::size_t mark = session.output.size();
    session.resize(20, 70);
    ASSERT_TRUE(session.wait_for("Ventana demasiado pequena", mark)) << session.output.substr(mark);
    const std::size_t small = session.output.size();
    session.resize(24, 80);
    // Drawn again in full, every row of it.
    ASSERT_TRUE(session.wait_until([&](const std::string& out) {
        const std::vector<std::string> rows = rows_shown(out.substr(small), 24, 80);
        return std::all_of(screen.rows.begin(), screen.rows.end(), [&](const std::string& text) {
            return std::any_of(rows.begin(), rows.end(), [&](const std::string& row) {
                return row.find(text) != std::string::npos;
            });
        });
    })) << session.output.substr(small);
    ASSERT_TRUE(session.wait_for(screen.drawn, small)) << session.output.substr(small);
    session.type("\x03");
    if (screen.after_break) {
        ASSERT_TRUE(session.wait_for(screen.after_break, small));
    }
    EXPECT_EQ(session.press_keys_until_exit(), 130);
}

INSTANTIATE_TEST_SUITE_P(Pty, ResizeOnScreen, testing::ValuesIn(wwl::test::kLoopScreens),
                         NameOfCase{});

// ---- Signals ignored by whoever started the program -----------------------

struct IgnoredSignal {
    const char* name;
    int signal_number;
};

void PrintTo(const IgnoredSignal& s, std::ostream* os) {
    *os << s.name;
}

class IgnoredAtStart : public testing::TestWithParam<IgnoredSignal> {};

constexpr const char* kSecondMenuPrompt = "WW Locator --> Coordenadas    (S) ?";

// Started with the signal ignored (as nohup leaves SIGHUP), the program
// keeps ignoring it: the signal arrives and the program goes on.
TEST_P(IgnoredAtStart, TerminalStaysRunning) {
    const int signal_number = GetParam().signal_number;
    PtySession session{WWLOCATOR_BINARY, 25, 80, {signal_number}};
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for(kFirstScreenDrawn)) << session.output;
    kill(session.pid(), signal_number);
    session.type("N\r");
    ASSERT_TRUE(session.wait_for_row(5, kSecondMenuPrompt)) << session.output;
    // Still the program's terminal: keys one by one, not echoed by the terminal.
    EXPECT_EQ(session.modes_now().c_lflag & (ICANON | ECHO), 0u);
    session.type("N\r");
    EXPECT_EQ(session.wait_exit(kTimeout), 0);
    EXPECT_TRUE(same_modes(session.modes_now(), session.before));
}

TEST_P(IgnoredAtStart, TranscriptStaysRunning) {
    wwl::test::PipedSetup setup;
    setup.ignored_signals = {GetParam().signal_number};
    wwl::test::PipedProgram program{WWLOCATOR_BINARY, setup};
    ASSERT_TRUE(program.started());
    const auto shows = [&](const char* text, std::size_t from) {
        return program.pump_until(
            [&] { return program.output.find(text, from) != std::string::npos; });
    };
    ASSERT_TRUE(shows("Coordenadas --> WW Locator    (S) ? ", 0)) << program.output;
    const std::size_t mark = program.output.size();
    kill(program.pid(), GetParam().signal_number);
    ASSERT_TRUE(program.send_input("N\n"));
    ASSERT_TRUE(shows(kSecondMenuPrompt, mark)) << program.output.substr(mark);
    ASSERT_TRUE(program.send_input("N\n"));
    program.close_input();
    EXPECT_EQ(program.wait_exit(kTimeout), 0);
    EXPECT_EQ(program.output.find("*Interruzione*"), std::string::npos) << program.output;
}

INSTANTIATE_TEST_SUITE_P(Pty, IgnoredAtStart,
                         testing::Values(IgnoredSignal{"sighup_under_nohup", SIGHUP},
                                         IgnoredSignal{"sigterm", SIGTERM},
                                         IgnoredSignal{"sigint", SIGINT},
                                         IgnoredSignal{"sigquit", SIGQUIT},
                                         IgnoredSignal{"sigtstp", SIGTSTP}),
                         NameOfCase{});

// ---- The GPS screen's quit key, either case ----------------------------------

struct QuitKey {
    const char* name;
    const char* typed;
};

void PrintTo(const QuitKey& k, std::ostream* os) {
    *os << k.name;
}

class GpsScreenQuit : public testing::TestWithParam<QuitKey> {};

TEST_P(GpsScreenQuit, EndsWithStatusZeroAndTheModesBack) {
    const LoopScreen& screen = wwl::test::kGpsScreen;
    PtySession session{WWLOCATOR_BINARY, PtySetup{.args = screen.args}};
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for(screen.drawn)) << session.output;
    session.type(GetParam().typed);
    const std::optional<int> status = session.wait_exit(kTimeout);
    ASSERT_TRUE(status.has_value()) << "still running: " << session.output;
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(same_modes(session.modes_now(), session.before));
}

INSTANTIATE_TEST_SUITE_P(Pty, GpsScreenQuit,
                         testing::Values(QuitKey{"lower_case_q", "q"}, QuitKey{"capital_q", "Q"}),
                         NameOfCase{});

}  // namespace
