// The built program on a pseudo-terminal as users' shells set it up: a TERM
// that takes no escape sequences, Enter sent as LF, and Ctrl+Z under a shell
// with job control.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "support/pty.hpp"

namespace {

using wwl::test::kFirstScreenDrawn;
using wwl::test::PtySession;
using wwl::test::rows_shown;
using wwl::test::same_modes;
using namespace std::chrono_literals;

constexpr auto kTimeout = 15s;
constexpr const char* kFarewell = "Ciao e buoni DX";

// A script in a folder of its own that the session runs in place of the
// program: it sets the environment up, or plays the shell.
class Script {
  public:
    explicit Script(const std::string& body) {
        char folder[] = "/tmp/wwlocator-shell-XXXXXX";
        if (mkdtemp(folder) == nullptr)
            return;
        folder_ = folder;
        path_ = folder_ + "/run";
        std::ofstream(path_) << body;
        chmod(path_.c_str(), 0700);
    }
    ~Script() {
        if (!path_.empty())
            unlink(path_.c_str());
        if (!folder_.empty())
            rmdir(folder_.c_str());
    }
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    const std::string& path() const { return path_; }

  private:
    std::string folder_;
    std::string path_;
};

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

bool shows_row(const std::vector<std::string>& rows, const std::string& text) {
    return std::any_of(rows.begin(), rows.end(),
                       [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

// ---- A terminal that takes no escape sequences ----------------------------------

struct DumbTerminal {
    const char* name;
    const char* set_term;  // the shell line that sets TERM up
};

void PrintTo(const DumbTerminal& d, std::ostream* os) {
    *os << d.name;
}

class ShellTerm : public testing::TestWithParam<DumbTerminal> {};

// The transcript, on the terminal itself: the lines typed are read as the
// terminal edited them, and not one escape byte goes out.
TEST_P(ShellTerm, TranscriptWithoutEscapeBytes) {
    const Script script("#!/bin/sh\n" + std::string(GetParam().set_term) + "\nexec " +
                        quoted(WWLOCATOR_BINARY) + "\n");
    ASSERT_FALSE(script.path().empty());
    PtySession session(script.path());
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for("(S) ? ")) << session.output;
    session.type("S\r41\r42\r50\r72\r43\r39\r");
    ASSERT_TRUE(session.wait_for("F N  3  1 P R")) << session.output;
    ASSERT_TRUE(session.wait_for("(S/N): ? ")) << session.output;
    session.type("N\rN\r");
    ASSERT_TRUE(session.wait_for(kFarewell)) << session.output;
    EXPECT_EQ(session.wait_exit(kTimeout), 0);
    EXPECT_EQ(session.output.find('\x1b'), std::string::npos) << session.output;
    EXPECT_TRUE(same_modes(session.modes_now(), session.before));
}

INSTANTIATE_TEST_SUITE_P(Pty, ShellTerm,
                         testing::Values(DumbTerminal{"dumb", "TERM=dumb; export TERM"},
                                         DumbTerminal{"empty", "TERM=; export TERM"},
                                         DumbTerminal{"unset", "unset TERM"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Enter sent as LF ------------------------------------------------------------

// Some terminals, and keys typed ahead through a pipe of their own, send LF
// for Enter: each one takes the line as CR does, in the menus and at the
// number prompts alike.
TEST(ShellEnter, LineFeedTakesTheLine) {
    PtySession session(WWLOCATOR_BINARY);
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for(kFirstScreenDrawn)) << session.output;
    session.type("S\n41\n42\n50\n72\n43\n39\n");
    ASSERT_TRUE(session.wait_for("Otro calculo")) << session.output;
    EXPECT_TRUE(shows_row(rows_shown(session.output), " WORLD WIDE LOCATOR = F N  3  1 P R"));
    session.type("N\nN\n");
    EXPECT_EQ(session.wait_exit(kTimeout), 0) << session.output;
}

// ---- Ctrl+Z under a shell with job control --------------------------------------

// The session runs a shell with job control, which starts the program as a
// job of its own, says how it came back ("148" for a job stopped by SIGTSTP),
// waits for a line, and then brings the job back with fg (SIGCONT).
TEST(ShellSuspend, CtrlZStopsTheProgramAndFgBringsTheScreenBack) {
    const Script script("#!/bin/bash\nset -m\n" + quoted(WWLOCATOR_BINARY) +
                        "\necho \"[came back $?]\"\nread -r line\nfg >/dev/null\n"
                        "echo \"[ended $?]\"\n");
    ASSERT_FALSE(script.path().empty());
    PtySession session(script.path());
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for(kFirstScreenDrawn)) << session.output;
    session.type("S\r4");
    ASSERT_TRUE(session.wait_for("GRADOS")) << session.output;

    const std::size_t typed = session.output.size();
    session.type("\x1a");
    ASSERT_TRUE(session.wait_for("[came back 148]", typed)) << session.output.substr(typed);
    // The terminal was given back as it was: its modes, and autowrap on.
    EXPECT_TRUE(same_modes(session.modes_now(), session.before));
    EXPECT_NE(session.output.find("\x1b[?7h", typed), std::string::npos);

    const std::size_t stopped = session.output.size();
    session.type("fg\r");
    // Raw mode again and the whole screen drawn anew, the digit typed before
    // the stop still on its line.
    ASSERT_TRUE(session.wait_for("\x1b[?7l", stopped)) << session.output.substr(stopped);
    ASSERT_TRUE(session.wait_for("Latitud    GRADOS", stopped)) << session.output.substr(stopped);
    EXPECT_EQ(session.modes_now().c_lflag & ICANON, 0u);
    const std::vector<std::string> rows = rows_shown(session.output.substr(stopped));
    EXPECT_TRUE(shows_row(rows, "Poner Latitud")) << session.output.substr(stopped);
    EXPECT_TRUE(shows_row(rows, "(anteponer - si se trata de Sur) ? 4"));

    // The program goes on with the keys typed after; Ctrl+D on the empty
    // line then ends it with the farewell.
    session.type("1\r");
    ASSERT_TRUE(session.wait_for("PRIMEROS", stopped)) << session.output.substr(stopped);
    session.type("\x04");
    EXPECT_TRUE(session.wait_for("[ended 0]", stopped)) << session.output.substr(stopped);
    EXPECT_EQ(session.wait_exit(kTimeout), 0);
}

// Started with SIGTSTP ignored (trap '' TSTP), the program ignores Ctrl+Z
// too: it keeps the terminal and goes on.
TEST(ShellSuspend, CtrlZIgnoredWhenStopsAreIgnored) {
    const Script script("#!/bin/sh\ntrap '' TSTP\nexec " + quoted(WWLOCATOR_BINARY) + "\n");
    ASSERT_FALSE(script.path().empty());
    PtySession session(script.path());
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for(kFirstScreenDrawn)) << session.output;
    const std::size_t typed = session.output.size();
    session.type("\x1aS\r");
    ASSERT_TRUE(session.wait_for("GRADOS", typed)) << session.output.substr(typed);
    EXPECT_EQ(session.output.find("\x1b[?7h", typed), std::string::npos);
    EXPECT_EQ(session.modes_now().c_lflag & ICANON, 0u);
}

}  // namespace
