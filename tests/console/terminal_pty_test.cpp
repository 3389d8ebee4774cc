// The built program on a pseudo-terminal made here: the terminal's modes are
// the same after it as before on every way out, with the exit statuses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kTimeout = 15s;

bool same_modes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

// The program on the slave side; the test holds the master and keeps the
// slave open too, to read the modes after the program has gone.
class PtySession {
  public:
    PtySession() {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
            return;
        tcgetattr(slave_, &before);
        pid_ = fork();
        if (pid_ == 0) {
            setsid();
            ioctl(slave_, TIOCSCTTY, 0);
            dup2(slave_, STDIN_FILENO);
            dup2(slave_, STDOUT_FILENO);
            dup2(slave_, STDERR_FILENO);
            close(master_);
            close(slave_);
            setenv("TERM", "xterm", 1);
            unsetenv("COLORTERM");
            execl(WWLOCATOR_BINARY, WWLOCATOR_BINARY, static_cast<char*>(nullptr));
            _exit(127);
        }
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }

    ~PtySession() {
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0)
            close(master_);
        if (slave_ >= 0)
            close(slave_);
    }

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    void type(const std::string& bytes) {
        if (write(master_, bytes.data(), bytes.size()) < 0)
            ADD_FAILURE() << "could not type";
    }

    // Reads what the program writes until `text` has come after `from`.
    bool wait_for(const std::string& text, std::size_t from = 0) {
        const auto deadline = Clock::now() + kTimeout;
        while (output.find(text, from) == std::string::npos) {
            if (Clock::now() > deadline)
                return false;
            read_some(50ms);
        }
        return true;
    }

    // The exit status (128 + the signal for a killed program), or nothing
    // while it still runs after `within`.
    std::optional<int> wait_exit(std::chrono::milliseconds within) {
        const auto deadline = Clock::now() + within;
        while (!status_) {
            int raw = 0;
            if (waitpid(pid_, &raw, WNOHANG) == pid_)
                status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            else if (Clock::now() > deadline)
                break;
            else
                read_some(20ms);
        }
        read_some(0ms);
        return status_;
    }

    // The stop sequence discards what is typed during its pause, so a key is
    // pressed again until the program ends.
    std::optional<int> press_keys_until_exit() {
        const auto deadline = Clock::now() + kTimeout;
        while (Clock::now() < deadline) {
            type("x");
            if (auto status = wait_exit(200ms))
                return status;
        }
        return std::nullopt;
    }

    // The kernel tells the program with SIGWINCH.
    void resize(int rows, int columns) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(columns);
        ioctl(master_, TIOCSWINSZ, &size);
    }

    termios modes_now() const {
        termios now{};
        tcgetattr(slave_, &now);
        return now;
    }

    termios before{};
    std::string output;

  private:
    void read_some(std::chrono::milliseconds wait) {
        pollfd fd{master_, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(wait.count())) <= 0)
            return;
        char buffer[4096];
        for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;)
            output.append(buffer, static_cast<std::size_t>(n));
    }

    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// The first screen has come whole once the cursor is put after the first
// menu's prompt, on row 5.
constexpr const char* kFirstScreenDrawn = "\x1b[5;37H";
constexpr const char* kPressAKey = "Premere un tasto per tornare al sistema";

// The program started and waiting at its first prompt.
class TerminalPty : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(session.started());
        ASSERT_TRUE(session.wait_for(kFirstScreenDrawn)) << session.output;
        mark = session.output.size();
    }

    PtySession session;
    std::size_t mark = 0;  // where the output after the first screen begins
};

struct WayOut {
    const char* name;
    const char* typed;  // at the first prompt
    int signal_number;  // sent instead, when not 0
    const char* shows;  // a text the program writes before its end, if any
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
    testing::Values(WayOut{"farewell", "N\rN\r", 0, "Ciao e buoni DX", false, 0},
                    WayOut{"ctrl_d_on_empty_line", "\x04", 0, "Ciao e buoni DX", false, 0},
                    WayOut{"ctrl_c_at_prompt", "ab\x03", 0, "ab*Interruzione*", true, 130},
                    WayOut{"sigint_from_outside", "", SIGINT, "*Interruzione*", true, 130},
                    WayOut{"sigterm", "", SIGTERM, nullptr, false, 143},
                    WayOut{"sighup", "", SIGHUP, nullptr, false, 129},
                    WayOut{"crash", "", SIGSEGV, nullptr, false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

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

TEST_F(TerminalPty, ResizeBelowTheMinimumAsksForALargerWindow) {
    session.resize(20, 70);
    ASSERT_TRUE(session.wait_for("Ventana demasiado pequena", mark)) << session.output.substr(mark);
    const std::size_t small = session.output.size();
    session.resize(24, 80);
    // Drawn again in full, the menu and its prompt with it.
    ASSERT_TRUE(session.wait_for("Coordenadas --> WW Locator    (S) ?", small))
        << session.output.substr(small);
    ASSERT_TRUE(session.wait_for(kFirstScreenDrawn, small)) << session.output.substr(small);
    session.type("\x03");
    ASSERT_TRUE(session.wait_for("*Interruzione*", small));
    EXPECT_EQ(session.press_keys_until_exit(), 130);
}

}  // namespace
