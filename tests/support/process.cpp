#include "support/process.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace wwl::test {

ProcessResult run_with_input(const std::string& binary, const std::string& input,
                             int timeout_seconds) {
    ProcessResult result;
    int to_child[2];
    int from_child[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0)
        return result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(to_child[0], STDIN_FILENO);
        dup2(from_child[1], STDOUT_FILENO);
        close(to_child[0]);
        close(to_child[1]);
        close(from_child[0]);
        close(from_child[1]);
        execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(to_child[0]);
    close(from_child[1]);
    signal(SIGPIPE, SIG_IGN);

    std::size_t written = 0;
    bool input_open = true;
    if (input.empty()) {
        close(to_child[1]);
        input_open = false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    for (;;) {
        pollfd fds[2] = {{from_child[0], POLLIN, 0}, {input_open ? to_child[1] : -1, POLLOUT, 0}};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        if (poll(fds, 2, static_cast<int>(left)) < 0 && errno != EINTR)
            break;
        if (input_open && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = write(to_child[1], input.data() + written, input.size() - written);
            if (n > 0)
                written += static_cast<std::size_t>(n);
            if (n < 0 || written == input.size()) {
                close(to_child[1]);
                input_open = false;
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            char buffer[4096];
            const ssize_t n = read(from_child[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            result.output.append(buffer, static_cast<std::size_t>(n));
        }
    }
    if (input_open)
        close(to_child[1]);
    close(from_child[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

PipeSession::PipeSession(const std::string& binary, const std::vector<int>& ignored_signals) {
    int to_child[2];
    int from_child[2];
    if (pipe(to_child) != 0)
        return;
    if (pipe(from_child) != 0) {
        close(to_child[0]);
        close(to_child[1]);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        dup2(to_child[0], STDIN_FILENO);
        dup2(from_child[1], STDOUT_FILENO);
        close(to_child[0]);
        close(to_child[1]);
        close(from_child[0]);
        close(from_child[1]);
        for (int signal_number : ignored_signals) signal(signal_number, SIG_IGN);
        execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(to_child[0]);
    close(from_child[1]);
    to_child_ = to_child[1];
    from_child_ = from_child[0];
    signal(SIGPIPE, SIG_IGN);
}

PipeSession::~PipeSession() {
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close_input();
    if (from_child_ >= 0)
        close(from_child_);
}

void PipeSession::type(const std::string& bytes) {
    if (to_child_ < 0 || write(to_child_, bytes.data(), bytes.size()) < 0)
        ADD_FAILURE() << "could not type";
}

void PipeSession::close_input() {
    if (to_child_ >= 0)
        close(to_child_);
    to_child_ = -1;
}

bool PipeSession::wait_for(const std::string& text, std::size_t from) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (output.find(text, from) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        read_some(std::chrono::milliseconds(50));
    }
    return true;
}

std::optional<int> PipeSession::wait_exit(std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!status_) {
        int raw = 0;
        if (waitpid(pid_, &raw, WNOHANG) == pid_)
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        else if (std::chrono::steady_clock::now() > deadline)
            break;
        else
            read_some(std::chrono::milliseconds(20));
    }
    read_some(std::chrono::milliseconds(0));
    return status_;
}

void PipeSession::read_some(std::chrono::milliseconds wait) {
    pollfd fd{from_child_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(wait.count())) <= 0 || !(fd.revents & POLLIN))
        return;
    char buffer[4096];
    const ssize_t n = read(from_child_, buffer, sizeof buffer);
    if (n > 0)
        output.append(buffer, static_cast<std::size_t>(n));
}

}  // namespace wwl::test
