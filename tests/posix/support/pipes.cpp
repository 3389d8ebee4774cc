#include "support/pipes.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <vector>

namespace wwl::test {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kLimit = 30s;

void set_nonblocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// In the child: `target` becomes what `stream` says; `pipe_end` is the
// child's end of the pipe made for it.
void arrange(const Stream& stream, int target, int pipe_end, int open_flags) {
    switch (stream.kind) {
        case Stream::closed:
            close(target);
            return;
        case Stream::file: {
            const int fd = open(stream.path.c_str(), open_flags);
            if (fd < 0)
                _exit(126);
            dup2(fd, target);
            close(fd);
            return;
        }
        case Stream::nonblocking_pipe:
            set_nonblocking(pipe_end);
            [[fallthrough]];
        case Stream::pipe:
            dup2(pipe_end, target);
            return;
    }
}

bool is_pipe(const Stream& s) {
    return s.kind == Stream::pipe || s.kind == Stream::nonblocking_pipe;
}

}  // namespace

void PrintTo(const BrokenStream& c, std::ostream* os) {
    *os << c.name;
}

PipedProgram::PipedProgram(const std::string& binary, const PipedSetup& setup) {
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    if ((is_pipe(setup.input) && pipe(in) != 0) || (is_pipe(setup.output) && pipe(out) != 0) ||
        pipe(err) != 0)
        return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(err[1], STDERR_FILENO);
        arrange(setup.input, STDIN_FILENO, in[0], O_RDONLY);
        arrange(setup.output, STDOUT_FILENO, out[1], O_WRONLY);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            if (fd > STDERR_FILENO)
                close(fd);
        // Whatever the test runner ignores, the program gets the signals
        // as a shell's foreground job does.
        for (int sig : {SIGINT, SIGTERM, SIGHUP}) signal(sig, SIG_DFL);
        signal(SIGPIPE, setup.sigpipe_ignored ? SIG_IGN : SIG_DFL);
        for (int sig : setup.ignored_signals) signal(sig, SIG_IGN);
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (const std::string& arg : setup.args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    for (int fd : {in[0], out[1], err[1]})
        if (fd >= 0)
            close(fd);
    input_ = in[1];
    output_ = out[0];
    errors_ = err[0];
    for (int fd : {input_, output_, errors_})
        if (fd >= 0)
            set_nonblocking(fd);
    // The test writes to a program that may have gone.
    signal(SIGPIPE, SIG_IGN);
}

PipedProgram::~PipedProgram() {
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    for (int fd : {input_, output_, errors_})
        if (fd >= 0)
            close(fd);
}

std::size_t PipedProgram::offer_input(std::string_view bytes) {
    if (input_ < 0 || bytes.empty())
        return 0;
    const ssize_t n = write(input_, bytes.data(), bytes.size());
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

bool PipedProgram::send_input(std::string_view bytes) {
    return pump_until([&] {
        bytes.remove_prefix(offer_input(bytes));
        return bytes.empty();
    });
}

void PipedProgram::close_input() {
    if (input_ >= 0)
        close(input_);
    input_ = -1;
}

void PipedProgram::close_output() {
    if (output_ >= 0)
        close(output_);
    output_ = -1;
}

bool PipedProgram::fill_output(std::string_view& input) {
    hold_output = true;
    // Small writes need room for the whole write: "full" leaves less than
    // one page.
    return pump_until([&] {
        input.remove_prefix(offer_input(input));
        return unread_output() + 4096 >= output_capacity();
    });
}

std::size_t PipedProgram::unread_output() const {
    int n = 0;
    if (output_ < 0 || ioctl(output_, FIONREAD, &n) != 0)
        return 0;
    return static_cast<std::size_t>(n);
}

std::size_t PipedProgram::output_capacity() const {
    const int n = output_ < 0 ? -1 : fcntl(output_, F_GETPIPE_SZ);
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

bool PipedProgram::pump_until(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + kLimit;
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        pump(5ms);
    }
    return true;
}

std::optional<int> PipedProgram::wait_exit(std::chrono::milliseconds within) {
    const auto deadline = Clock::now() + within;
    while (!exited() && Clock::now() < deadline) pump(5ms);
    pump(0ms);
    return status_;
}

bool PipedProgram::exited() {
    if (status_)
        return true;
    int raw = 0;
    if (pid_ <= 0 || waitpid(pid_, &raw, WNOHANG) != pid_)
        return false;
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return true;
}

void PipedProgram::pump(std::chrono::milliseconds wait) {
    const int out = hold_output ? -1 : output_;
    pollfd fds[2] = {{errors_, POLLIN, 0}, {out, POLLIN, 0}};
    if (poll(fds, 2, static_cast<int>(wait.count())) <= 0)
        return;
    char buffer[65536];
    for (std::size_t i = 0; i < 2; ++i) {
        if (fds[i].fd < 0 || fds[i].revents == 0)
            continue;
        std::string& into = i == 0 ? errors : output;
        for (ssize_t n; (n = read(fds[i].fd, buffer, sizeof buffer)) > 0;)
            into.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace wwl::test
