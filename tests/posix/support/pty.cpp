#include "support/pty.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace wwl::test {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kTimeout = 15s;

}  // namespace

bool same_modes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

PtySession::PtySession(const std::string& binary, int rows, int columns,
                       const std::vector<int>& ignored_signals)
    : PtySession(binary,
                 PtySetup{.rows = rows, .columns = columns, .ignored_signals = ignored_signals}) {}

PtySession::PtySession(const std::string& binary, const PtySetup& setup)
    : rows(setup.rows), columns(setup.columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
        return;
    tcgetattr(slave_, &before);
    // The program's descriptors share this open file, and its flags.
    if (setup.nonblocking)
        fcntl(slave_, F_SETFL, fcntl(slave_, F_GETFL) | O_NONBLOCK);
    if (setup.stalled)
        stall();
    flags_before = fcntl(slave_, F_GETFL);
    pid_ = fork();
    if (pid_ == 0) {
        setsid();
        ioctl(slave_, TIOCSCTTY, 0);
        dup2(slave_, STDIN_FILENO);
        dup2(slave_, STDOUT_FILENO);
        dup2(slave_, STDERR_FILENO);
        if (setup.input_unreadable)
            dup2(open(ttyname(slave_), O_WRONLY), STDIN_FILENO);
        if (setup.output_unwritable)
            dup2(open(ttyname(slave_), O_RDONLY), STDOUT_FILENO);
        close(master_);
        close(slave_);
        // Whatever the test runner ignores, the program gets the signals as
        // a shell's foreground job does, but for those the test ignores.
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP}) signal(sig, SIG_DFL);
        for (int sig : setup.ignored_signals) signal(sig, SIG_IGN);
        setenv("TERM", "xterm", 1);
        unsetenv("COLORTERM");
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (const std::string& arg : setup.args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtySession::~PtySession() {
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (slave_ >= 0) {
        tcflow(slave_, TCOON);
        close(slave_);
    }
    if (master_ >= 0)
        close(master_);
}

// The bytes the program has read so far, from /proc/PID/io; -1 when it
// cannot tell.
long PtySession::bytes_read() const {
    std::ifstream io("/proc/" + std::to_string(pid_) + "/io");
    long read = -1;
    for (std::string entry; std::getline(io, entry);)
        std::sscanf(entry.c_str(), "rchar: %ld", &read);
    return read;
}

void PtySession::type(std::string_view bytes) {
    if (read_before_typing_ < 0) {
        read_before_typing_ = bytes_read();
        typed_ = 0;
    }
    const auto deadline = Clock::now() + kTimeout;
    while (!bytes.empty() && Clock::now() < deadline) {
        const ssize_t n = write(master_, bytes.data(), bytes.size());
        if (n > 0) {
            typed_ += n;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else {
            pollfd fd{master_, POLLOUT, 0};
            poll(&fd, 1, 20);
        }
    }
    if (!bytes.empty())
        ADD_FAILURE() << "could not type";
}

// Taken: the program has read as many bytes as were typed since the last
// wait, and none waits in the terminal's queue. The queue alone can be empty
// before the typed bytes have reached it.
bool PtySession::wait_input_taken() {
    const auto deadline = Clock::now() + kTimeout;
    const long before = read_before_typing_;
    read_before_typing_ = -1;
    for (;;) {
        int unread = 0;
        if (ioctl(slave_, FIONREAD, &unread) == 0 && unread == 0 &&
            (before < 0 || bytes_read() >= before + typed_))
            return true;
        if (Clock::now() > deadline)
            return false;
        poll(nullptr, 0, 5);
    }
}

void PtySession::stall() {
    tcflow(slave_, TCOOFF);
}

void PtySession::resume() {
    tcflow(slave_, TCOON);
}

// The process table tells: the write calls made (a refused one counts too),
// and whether the program sleeps, and where. Nothing writes before the
// first screen, and a write refused is followed at once by the wait for
// room.
bool PtySession::wait_output_blocked() {
    const std::string proc = "/proc/" + std::to_string(pid_);
    const auto blocked = [&] {
        std::ifstream io(proc + "/io");
        long writes = 0;
        for (std::string entry; std::getline(io, entry);)
            std::sscanf(entry.c_str(), "syscw: %ld", &writes);
        std::ifstream stat(proc + "/stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t after_name = line.rfind(')');
        std::ifstream wchan(proc + "/wchan");
        std::string where;
        std::getline(wchan, where);
        return writes > 0 && after_name != std::string::npos && after_name + 2 < line.size() &&
               line[after_name + 2] == 'S' && where.find("poll") != std::string::npos;
    };
    const auto deadline = Clock::now() + kTimeout;
    while (!blocked()) {
        if (Clock::now() > deadline)
            return false;
        poll(nullptr, 0, 1);
    }
    return true;
}

bool PtySession::wait_for(const std::string& text, std::size_t from) {
    const auto deadline = Clock::now() + kTimeout;
    while (output.find(text, from) == std::string::npos) {
        if (Clock::now() > deadline)
            return false;
        read_some(50ms);
    }
    return true;
}

bool PtySession::wait_for_row(int row, const std::string& text) {
    const auto deadline = Clock::now() + kTimeout;
    for (;;) {
        const std::vector<std::string> shown = rows_shown(output, rows, columns);
        if (shown.at(static_cast<std::size_t>(row - 1)).rfind(text, 0) == 0)
            return true;
        if (Clock::now() > deadline)
            return false;
        read_some(50ms);
    }
}

std::optional<int> PtySession::wait_exit(std::chrono::milliseconds within) {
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

std::optional<int> PtySession::press_keys_until_exit() {
    const auto deadline = Clock::now() + kTimeout;
    while (Clock::now() < deadline) {
        type("x");
        if (auto status = wait_exit(200ms))
            return status;
    }
    return std::nullopt;
}

void PtySession::resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);
}

termios PtySession::modes_now() const {
    termios now{};
    tcgetattr(slave_, &now);
    return now;
}

int PtySession::flags_now() const {
    return fcntl(slave_, F_GETFL);
}

void PtySession::read_some(std::chrono::milliseconds wait) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(wait.count())) <= 0)
        return;
    char buffer[4096];
    for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
}

}  // namespace wwl::test
