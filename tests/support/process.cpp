#include "support/process.hpp"

#ifdef _WIN32
#include <windows.h>

#include <thread>
#else
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#endif

namespace wwl::test {

#ifdef _WIN32

namespace {

// One argument as the C runtime (and CommandLineToArgvW) splits it again:
// in double quotes when it is empty or holds a blank or a quote; a quote
// inside is escaped, and so are the backslashes just before a quote, the
// closing one included. Other backslashes stand for themselves.
void append_argument(std::string& line, const std::string& arg) {
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
        line += arg;
        return;
    }
    line += '"';
    std::size_t backslashes = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        line += c;
    }
    line.append(2 * backslashes, '\\');
    line += '"';
}

void read_all(HANDLE from, std::string& into) {
    char buffer[65536];
    DWORD n = 0;
    while (ReadFile(from, buffer, sizeof buffer, &n, nullptr) && n > 0) into.append(buffer, n);
}

}  // namespace

// CreateProcess with its three standard handles on anonymous pipes: a thread
// feeds the input and one collects each output, so no pipe can fill and stall.
ProcessResult run_program(const std::string& binary, const std::vector<std::string>& args,
                          const std::string& input, int timeout_seconds) {
    ProcessResult result;
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    // The child's end and this side's end of each pipe.
    HANDLE child_in = nullptr, to_child = nullptr;
    HANDLE from_out = nullptr, child_out = nullptr;
    HANDLE from_err = nullptr, child_err = nullptr;
    const bool piped = CreatePipe(&child_in, &to_child, &inherit, 0) &&
                       CreatePipe(&from_out, &child_out, &inherit, 0) &&
                       CreatePipe(&from_err, &child_err, &inherit, 0);
    const auto close_all = [](std::initializer_list<HANDLE> handles) {
        for (HANDLE h : handles)
            if (h != nullptr)
                CloseHandle(h);
    };
    if (!piped) {
        close_all({child_in, to_child, from_out, child_out, from_err, child_err});
        return result;
    }
    // Only the child's ends are inherited.
    for (HANDLE own : {to_child, from_out, from_err})
        SetHandleInformation(own, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = child_in;
    startup.hStdOutput = child_out;
    startup.hStdError = child_err;
    PROCESS_INFORMATION process{};
    std::string command_line;
    append_argument(command_line, binary);
    for (const std::string& arg : args) {
        command_line += ' ';
        append_argument(command_line, arg);
    }
    // Wine now and then fails to start a program while many start at once:
    // a start is tried a few times before the run counts as failed.
    BOOL started = FALSE;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        if (attempt > 0)
            Sleep(200);
        started = CreateProcessA(binary.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0,
                                 nullptr, nullptr, &startup, &process);
    }
    close_all({child_in, child_out, child_err});
    if (!started) {
        close_all({to_child, from_out, from_err});
        return result;
    }

    std::thread feeder([&] {
        std::size_t written = 0;
        while (written < input.size()) {
            DWORD n = 0;
            if (!WriteFile(to_child, input.data() + written,
                           static_cast<DWORD>(input.size() - written), &n, nullptr))
                break;
            written += n;
        }
        CloseHandle(to_child);
    });
    std::thread output_collector([&] { read_all(from_out, result.output); });
    std::thread errors_collector([&] { read_all(from_err, result.errors); });
    if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(timeout_seconds) * 1000) !=
        WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 128 + 9);
    WaitForSingleObject(process.hProcess, INFINITE);
    // The child is gone: the input's reader with it, and the outputs end.
    feeder.join();
    output_collector.join();
    errors_collector.join();
    close_all({from_out, from_err});
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    result.exit_status = static_cast<int>(status);
    close_all({process.hThread, process.hProcess});
    return result;
}

#else

ProcessResult run_program(const std::string& binary, const std::vector<std::string>& args,
                          const std::string& input, int timeout_seconds) {
    ProcessResult result;
    int to_child[2];
    int out_pipe[2];
    int err_pipe[2];
    if (pipe(to_child) != 0 || pipe(out_pipe) != 0 || pipe(err_pipe) != 0)
        return result;
    std::vector<std::string> copies = args;
    std::string program = binary;
    std::vector<char*> argv{program.data()};
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(to_child[0], STDIN_FILENO);
        dup2(out_pipe[1], STDOUT_FILENO);
        dup2(err_pipe[1], STDERR_FILENO);
        for (int fd :
             {to_child[0], to_child[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]})
            close(fd);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(to_child[0]);
    close(out_pipe[1]);
    close(err_pipe[1]);
    signal(SIGPIPE, SIG_IGN);

    std::size_t written = 0;
    int in_fd = to_child[1];
    // Never blocked writing while the program waits for its output to be read.
    fcntl(in_fd, F_SETFL, fcntl(in_fd, F_GETFL) | O_NONBLOCK);
    if (input.empty()) {
        close(in_fd);
        in_fd = -1;
    }
    int out_fd = out_pipe[0];
    int err_fd = err_pipe[0];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    while (out_fd >= 0 || err_fd >= 0) {
        pollfd fds[3] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}, {in_fd, POLLOUT, 0}};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        if (poll(fds, 3, static_cast<int>(left)) < 0 && errno != EINTR)
            break;
        if (in_fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = write(in_fd, input.data() + written, input.size() - written);
            if (n > 0)
                written += static_cast<std::size_t>(n);
            if ((n < 0 && errno != EAGAIN) || written == input.size()) {
                close(in_fd);
                in_fd = -1;
            }
        }
        for (int i = 0; i < 2; ++i) {
            int& fd = i == 0 ? out_fd : err_fd;
            if (fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[65536];
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fd);
                fd = -1;
                continue;
            }
            (i == 0 ? result.output : result.errors).append(buffer, static_cast<std::size_t>(n));
        }
    }
    for (int fd : {in_fd, out_fd, err_fd})
        if (fd >= 0)
            close(fd);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

#endif

}  // namespace wwl::test
