// The built program on a pseudo-terminal as users' shells set it up: a TERM
// that takes no escape sequences, Enter sent as LF, and Ctrl+Z under a shell
// with job control; for both screens of the terminal's loop where both have
// the case.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "support/names.hpp"
#include "support/pty.hpp"
#include "support/screens.hpp"

namespace {

using wwl::test::kFirstScreenDrawn;
using wwl::test::LoopScreen;
using wwl::test::PtySession;
using wwl::test::rows_shown;
using wwl::test::same_modes;
using namespace std::chrono_literals;

constexpr auto kTimeout = 15s;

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

// The screen's command line for a shell.
std::string command_of(const LoopScreen& screen) {
    std::string command = quoted(WWLOCATOR_BINARY);
    for (const std::string& arg : screen.args) command += " " + quoted(arg);
    return command;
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

class ShellTerm : public testing::TestWithParam<std::tuple<DumbTerminal, LoopScreen>> {};

// The plain form, on the terminal itself: the lines typed are read as the
// terminal edited them, and not one escape byte goes out.
TEST_P(ShellTerm, PlainFormWithoutEscapeBytes) {
    const auto& [dumb, screen] = GetParam();
    const Script script("#!/bin/sh\n" + std::string(dumb.set_term) + "\nexec " +
                        command_of(screen) + "\n");
    ASSERT_FALSE(script.path().empty());
    PtySession session(script.path());
    ASSERT_TRUE(session.started());
    for (const auto& [typed, comes] : screen.plain_exchange) {
        session.type(typed);
        ASSERT_TRUE(session.wait_for(comes)) << session.output;
    }
    EXPECT_EQ(session.wait_exit(kTimeout), screen.plain_status);
    EXPECT_EQ(session.output.find('\x1b'), std::string::npos) << session.output;
    EXPECT_TRUE(same_modes(session.modes_now(), session.before));
}

INSTANTIATE_TEST_SUITE_P(
    Pty, ShellTerm,
    testing::Combine(testing::Values(DumbTerminal{"dumb", "TERM=dumb; export TERM"},
                                     DumbTerminal{"empty", "TERM=; export TERM"},
                                     DumbTerminal{"unset", "unset TERM"}),
                     testing::ValuesIn(wwl::test::kLoopScreens)),
    wwl::test::NameOfCaseOnScreen{});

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

// ---- Job control: back in the foreground, whatever came before ------------------

// The program as the process table shows it: stopped or not, and how often
// it has been switched off the processor, which grows each time it runs.
struct ProcessState {
    char state = '?';
    long switches = -1;
};

ProcessState state_of(pid_t pid) {
    ProcessState now;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t after_name = line.rfind(')');
    if (after_name == std::string::npos || after_name + 2 >= line.size())
        return now;
    now.state = line[after_name + 2];
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    long total = 0;
    for (std::string entry; std::getline(status, entry);) {
        long count = 0;
        if (std::sscanf(entry.c_str(), "voluntary_ctxt_switches: %ld", &count) == 1 ||
            std::sscanf(entry.c_str(), "nonvoluntary_ctxt_switches: %ld", &count) == 1)
            total += count;
    }
    now.switches = total;
    return now;
}

// The process named `name` (in parentheses, as the table shows it) that
// `parent` started, once it is there.
pid_t child_named(pid_t parent, const std::string& name) {
    const auto deadline = std::chrono::steady_clock::now() + PtySession::kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            std::ifstream stat(entry.path() / "stat");
            std::string line;
            std::getline(stat, line);
            const std::size_t after_name = line.rfind(')');
            if (line.find(name) == std::string::npos || after_name == std::string::npos)
                continue;
            std::istringstream rest(line.substr(after_name + 1));
            char state = 0;
            pid_t ppid = 0;
            if (rest >> state >> ppid && ppid == parent)
                return std::stoi(line);
        }
        std::this_thread::yield();
    }
    return -1;
}

// The program that the shell `parent` started, once it is there.
pid_t program_of(pid_t parent) {
    return child_named(parent, "(wwlocator)");
}

// Polls until the program is stopped having run since `since` (any stop
// when `since` is empty).
bool stopped_after(pid_t pid, const ProcessState& since) {
    const auto deadline = std::chrono::steady_clock::now() + PtySession::kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        const ProcessState now = state_of(pid);
        if (now.state == 'T' && (since.switches < 0 || now.switches != since.switches))
            return true;
        std::this_thread::yield();
    }
    return false;
}

struct JobStep {
    enum Kind {
        type,     // the text typed on the terminal
        wait,     // the text has come on the terminal since the last typing
        signal,   // the signal sent to the program from outside
        stopped,  // the program is stopped, having run since the last such step
        drawn,    // the screen's first screen has come since the last typing
        ahead,    // the screen's keys typed ahead, and what they show come
    };
    Kind kind;
    std::string text;
    int signal_number = 0;
};

struct JobSequence {
    const char* name;
    std::vector<JobStep> steps;  // up to the last fg, typed last
    // Whether the screen's keys were typed ahead: the screen drawn again
    // after the last fg shows them, and other keys end the run.
    bool typed_ahead;
};

void PrintTo(const JobSequence& j, std::ostream* os) {
    *os << j.name;
}

std::vector<JobStep> steps(std::initializer_list<std::vector<JobStep>> parts) {
    std::vector<JobStep> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const std::vector<JobStep> kTypeAhead = {
    {JobStep::type, "\"$W\" $A\r"}, {JobStep::drawn, ""}, {JobStep::ahead, ""}};
const std::vector<JobStep> kCtrlZ = {
    {JobStep::type, "\x1a"}, {JobStep::wait, "Stopped"}, {JobStep::stopped, ""}};
const std::vector<JobStep> kStopFromOutside = {
    {JobStep::signal, "", SIGSTOP}, {JobStep::wait, "Stopped"}, {JobStep::stopped, ""}};
const std::vector<JobStep> kStartedInBackground = {{JobStep::type, "\"$W\" $A &\r"},
                                                   {JobStep::stopped, ""}};
// Continued in the background, the program stops again.
const std::vector<JobStep> kBg = {{JobStep::type, "bg\r"}, {JobStep::stopped, ""}};
const std::vector<JobStep> kKillCont = {{JobStep::type, "kill -CONT %1\r"}, {JobStep::stopped, ""}};
const std::vector<JobStep> kContFromOutside = {{JobStep::signal, "", SIGCONT},
                                               {JobStep::stopped, ""}};
const std::vector<JobStep> kFg = {{JobStep::type, "fg\r"}};

const JobSequence kJobSequences[] = {
    {"ctrl_z_bg_fg", steps({kTypeAhead, kCtrlZ, kBg, kFg}), true},
    {"ctrl_z_kill_cont_fg", steps({kTypeAhead, kCtrlZ, kKillCont, kFg}), true},
    {"kill_stop_bg_fg", steps({kTypeAhead, kStopFromOutside, kBg, kFg}), true},
    {"kill_stop_kill_cont_fg", steps({kTypeAhead, kStopFromOutside, kContFromOutside, kFg}), true},
    {"started_in_background_fg", steps({kStartedInBackground, kFg}), false},
    {"started_in_background_bg_fg", steps({kStartedInBackground, kBg, kFg}), false},
};

// An interactive shell with job control, the screen's program and its
// arguments in W and A, and the terminal's modes at the start in B.
std::string job_shell(const LoopScreen& screen) {
    std::string args;
    for (const std::string& arg : screen.args) args += (args.empty() ? "" : " ") + arg;
    return "#!/bin/sh\nexport W=" + quoted(WWLOCATOR_BINARY) + " A=" + quoted(args.c_str()) +
           " PS1='[prompt]$ ' HISTFILE=/dev/null\n";
}

class JobControl : public testing::TestWithParam<std::tuple<JobSequence, LoopScreen>> {};

// In an interactive shell: a program started or continued in the
// background waits, stopped, without drawing; brought to the foreground it
// takes the terminal in raw mode and draws the whole screen again; at the
// end the shell finds its terminal's modes (stty -g) as they were.
TEST_P(JobControl, FgTakesTheTerminalAndDrawsTheWholeScreen) {
    const auto& [sequence, screen] = GetParam();
    const Script script(job_shell(screen) + "exec bash --norc --noprofile -i\n");
    ASSERT_FALSE(script.path().empty());
    PtySession session(script.path());
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for("[prompt]")) << session.output;
    session.type("B=$(stty -g)\r");
    pid_t program = -1;
    ProcessState last_stop;
    std::size_t mark = 0;
    for (const JobStep& step : sequence.steps) {
        switch (step.kind) {
            case JobStep::type:
                mark = session.output.size();
                session.type(step.text);
                break;
            case JobStep::wait:
                ASSERT_TRUE(session.wait_for(step.text, mark)) << session.output.substr(mark);
                break;
            case JobStep::signal:
                ASSERT_EQ(kill(program, step.signal_number), 0);
                break;
            case JobStep::stopped:
                ASSERT_TRUE(stopped_after(program, last_stop)) << session.output.substr(mark);
                last_stop = state_of(program);
                break;
            case JobStep::drawn:
                ASSERT_TRUE(session.wait_for(screen.drawn, mark)) << session.output.substr(mark);
                break;
            case JobStep::ahead:
                if (screen.ahead.empty())
                    break;
                mark = session.output.size();
                session.type(screen.ahead);
                ASSERT_TRUE(session.wait_for(screen.ahead_shows, mark))
                    << session.output.substr(mark);
                break;
        }
        if (program < 0 && step.kind == JobStep::type) {
            program = program_of(session.pid());
            ASSERT_GT(program, 0);
        }
    }
    // Raw mode and the whole screen, once the program has been brought back.
    const std::vector<std::string>& redrawn =
        sequence.typed_ahead ? screen.ahead_rows : screen.rows;
    ASSERT_TRUE(session.wait_for("\x1b[?7l", mark)) << session.output.substr(mark);
    ASSERT_TRUE(session.wait_until([&](const std::string& out) {
        const std::vector<std::string> rows = rows_shown(out.substr(mark));
        return std::all_of(redrawn.begin(), redrawn.end(),
                           [&](const std::string& text) { return shows_row(rows, text); });
    })) << session.output.substr(mark);
    const tcflag_t line_modes = ICANON | ECHO | ISIG;
    EXPECT_EQ(session.modes_now().c_lflag & line_modes, 0u);

    // The keys typed then are the program's: they end the run, and the
    // shell has its terminal back as it was.
    mark = session.output.size();
    session.type(sequence.typed_ahead ? screen.ahead_quit_keys : screen.quit_keys);
    if (screen.farewell) {
        ASSERT_TRUE(session.wait_for(screen.farewell, mark)) << session.output.substr(mark);
    }
    ASSERT_TRUE(session.wait_for("[prompt]", mark)) << session.output.substr(mark);
    session.type("s=$?; [ \"$(stty -g)\" = \"$B\" ] && echo \"[ended $s\" \"modes as before]\"\r");
    EXPECT_TRUE(session.wait_for("[ended 0 modes as before]", mark)) << session.output.substr(mark);
    session.type("exit\r");
    EXPECT_EQ(session.wait_exit(kTimeout), 0);
}

INSTANTIATE_TEST_SUITE_P(Shell, JobControl,
                         testing::Combine(testing::ValuesIn(kJobSequences),
                                          testing::ValuesIn(wwl::test::kLoopScreens)),
                         wwl::test::NameOfCaseOnScreen{});

// Stopped by Ctrl+Z, the program loses its shell (killed outright): the
// kernel continues it in a process group that nothing can bring to the
// foreground again. A terminal it cannot have again is no terminal to go on
// with: it says so and ends, drawing nothing more, the terminal's modes as
// they were. (HUP is ignored, or the kernel's hangup would end it first.)
class TakeBackFails : public testing::TestWithParam<LoopScreen> {};

TEST_P(TakeBackFails, SaysSoAndEnds) {
    const LoopScreen& screen = GetParam();
    // The shell under a script of its own, so that the terminal's session
    // outlives it.
    const Script script(job_shell(screen) + "bash --norc --noprofile -i\nexec sleep 600\n");
    ASSERT_FALSE(script.path().empty());
    PtySession session(script.path());
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for("[prompt]")) << session.output;
    const pid_t shell = child_named(session.pid(), "(bash)");
    ASSERT_GT(shell, 0);
    std::size_t mark = session.output.size();
    session.type("trap '' HUP; \"$W\" $A\r");
    ASSERT_TRUE(session.wait_for(screen.drawn, mark)) << session.output.substr(mark);
    const pid_t program = program_of(shell);
    ASSERT_GT(program, 0);
    session.type("\x1a");
    ASSERT_TRUE(session.wait_for("Stopped", mark)) << session.output.substr(mark);
    ASSERT_TRUE(stopped_after(program, ProcessState{}));

    mark = session.output.size();
    session.type("kill -9 $$\r");
    ASSERT_TRUE(
        session.wait_for("wwlocator: cannot take the terminal: Input/output error\r\n", mark))
        << session.output.substr(mark);
    // Ended: gone, or a zombie that nobody reaps.
    ASSERT_TRUE(session.wait_until([&](const std::string&) {
        const char state = state_of(program).state;
        return state == '?' || state == 'Z';
    }));
    EXPECT_TRUE(same_modes(session.modes_now(), session.before));
}

INSTANTIATE_TEST_SUITE_P(Shell, TakeBackFails, testing::ValuesIn(wwl::test::kLoopScreens),
                         wwl::test::NameOfCase{});

// Waiting, stopped, to take the terminal (started in the background), the
// program is told to end: SIGTERM or SIGHUP, which the shell's kill follows
// with SIGCONT. It ends with 128 + the signal, having drawn nothing and left
// the terminal's modes as they were.
struct EndWhileWaiting {
    const char* name;
    const char* signal;  // as kill takes it
    int status;
};

void PrintTo(const EndWhileWaiting& e, std::ostream* os) {
    *os << e.name;
}

class EndSignalWhileWaiting
    : public testing::TestWithParam<std::tuple<EndWhileWaiting, LoopScreen>> {};

TEST_P(EndSignalWhileWaiting, EndsWithTheSignalsStatus) {
    const auto& [end, screen] = GetParam();
    const Script script(job_shell(screen) + "exec bash --norc --noprofile -i\n");
    ASSERT_FALSE(script.path().empty());
    PtySession session(script.path());
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for("[prompt]")) << session.output;
    session.type("B=$(stty -g)\r");
    std::size_t mark = session.output.size();
    session.type("\"$W\" $A &\r");
    const pid_t program = program_of(session.pid());
    ASSERT_GT(program, 0);
    ASSERT_TRUE(stopped_after(program, ProcessState{})) << session.output.substr(mark);

    mark = session.output.size();
    session.type("kill -" + std::string(end.signal) + " %1\r");
    // Gone, or a zombie that the shell reaps; then the shell tells how it ended.
    ASSERT_TRUE(session.wait_until([&](const std::string&) {
        const char state = state_of(program).state;
        return state == '?' || state == 'Z';
    })) << session.output.substr(mark);
    session.type(
        "wait %1; s=$?; [ \"$(stty -g)\" = \"$B\" ] && "
        "echo \"[ended $s\" \"modes as before]\"\r");
    ASSERT_TRUE(
        session.wait_for("[ended " + std::to_string(end.status) + " modes as before]", mark))
        << session.output.substr(mark);
    EXPECT_EQ(session.output.find("\x1b[?7l", mark), std::string::npos)
        << session.output.substr(mark);
    session.type("exit\r");
    EXPECT_EQ(session.wait_exit(kTimeout), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shell, EndSignalWhileWaiting,
    testing::Combine(testing::Values(EndWhileWaiting{"sigterm", "TERM", 128 + SIGTERM},
                                     EndWhileWaiting{"sighup", "HUP", 128 + SIGHUP}),
                     testing::ValuesIn(wwl::test::kLoopScreens)),
    wwl::test::NameOfCaseOnScreen{});

}  // namespace
