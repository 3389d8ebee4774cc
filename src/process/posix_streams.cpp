// The Unix side of the process layer: every system call it makes (read and
// write with poll, the break signal's handler, the ending).
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "process/exit_status.hpp"
#include "process/message.hpp"
#include "process/posix_results.hpp"
#include "process/streams.hpp"

namespace wwl {

namespace {

// Set by the break signal's handler, which may touch nothing else.
volatile std::sig_atomic_t g_break_signalled = 0;
struct sigaction g_old_break;

extern "C" void note_break(int) {
    g_break_signalled = 1;
}

// Waits on `fd` for `events`, however long; false when a break came first.
// The break is looked at with the signal held back and the wait lets it in
// at once (ppoll), so a break that arrives just before the wait, as after a
// write that a signal cut short, never leaves the program waiting for ever.
bool wait_on(int fd, short events) {
    sigset_t held;
    sigset_t before;
    sigemptyset(&held);
    sigaddset(&held, SIGINT);
    pollfd one{fd, events, 0};
    for (;;) {
        sigprocmask(SIG_BLOCK, &held, &before);
        if (g_break_signalled) {
            sigprocmask(SIG_SETMASK, &before, nullptr);
            return false;
        }
        const int ready = ppoll(&one, 1, nullptr, &before);
        const int wait_errno = errno;
        sigprocmask(SIG_SETMASK, &before, nullptr);
        if (ready > 0)
            return true;
        if (ready < 0 && wait_errno == EINTR)
            return false;
        if (ready < 0 && wait_errno != EAGAIN)
            return true;  // the call itself says what is wrong
    }
}

}  // namespace

IoResult write_result(ssize_t n, std::size_t written) {
    if (n >= 0)
        return {IoStatus::done, written, 0};
    if (errno == EINTR)
        return {IoStatus::interrupted, written, 0};
    if (errno == EAGAIN || errno == EWOULDBLOCK)
        return {IoStatus::would_block, written, 0};
    if (errno == EPIPE)
        return {IoStatus::reader_gone, written, EPIPE};
    return {IoStatus::failed, written, errno};
}

// One write() of what is left; `done` once every byte is out.
IoResult write_once(int fd, std::string_view bytes) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0)
        return write_result(n, 0);
    const auto written = static_cast<std::size_t>(n);
    return {written == bytes.size() ? IoStatus::done : IoStatus::would_block, written, 0};
}

IoResult read_result(ssize_t n) {
    if (n > 0)
        return {IoStatus::done, static_cast<std::size_t>(n), 0};
    if (n == 0)
        return {IoStatus::end, 0, 0};
    if (errno == EINTR)
        return {IoStatus::interrupted, 0, 0};
    if (errno == EAGAIN || errno == EWOULDBLOCK)
        return {IoStatus::would_block, 0, 0};
    return {IoStatus::failed, 0, errno};
}

// ---- The standard streams ----------------------------------------------------------

bool is_terminal(int fd) {
    return isatty(fd) == 1;
}

IoResult read_stream(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const IoResult r = read_result(read(fd, buffer, size));
        if (r.status != IoStatus::would_block)
            return r;
        if (!wait_on(fd, POLLIN))
            return {IoStatus::interrupted, 0, 0};
    }
}

IoResult write_stream(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        IoResult r = write_once(fd, bytes.substr(written));
        written += r.bytes;
        r.bytes = written;
        if (r.status == IoStatus::done)
            break;
        if (r.status == IoStatus::interrupted || r.status == IoStatus::failed ||
            r.status == IoStatus::reader_gone)
            return r;
        if (!wait_on(fd, POLLOUT))
            return {IoStatus::interrupted, written, 0};
    }
    return {IoStatus::done, written, 0};
}

bool output_ready(int fd) {
    pollfd one{fd, POLLOUT, 0};
    return poll(&one, 1, 0) != 0;
}

// ---- The break request -----------------------------------------------------------------

void catch_break_signal() {
    g_break_signalled = 0;
    struct sigaction action {};
    action.sa_handler = note_break;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked call returns to notice the flag
    sigaction(SIGINT, nullptr, &g_old_break);
    // A break signal ignored by whoever started the program stays ignored.
    if (g_old_break.sa_handler != SIG_IGN)
        sigaction(SIGINT, &action, nullptr);
}

void release_break_signal() {
    sigaction(SIGINT, &g_old_break, nullptr);
}

void note_break_signal() {
    g_break_signalled = 1;
}

bool break_signalled() {
    return g_break_signalled != 0;
}

bool take_break_signal() {
    const bool set = g_break_signalled != 0;
    g_break_signalled = 0;
    return set;
}

// ---- Ending ----------------------------------------------------------------------------

// One write, whatever it takes: this may be the last word of a run that is
// ending because its output fails.
bool is_folder(std::string_view path) {
    struct stat status {};
    return stat(std::string(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool list_folder(std::string_view path, std::vector<std::string>& names, int& error) {
    const std::string folder(path);
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        error = errno;
        return false;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat status {};
        if (stat((folder + "/" + name).c_str(), &status) == 0 && S_ISREG(status.st_mode))
            names.push_back(name);
    }
    closedir(dir);
    return true;
}

bool make_folder(std::string_view path, int& error) {
    if (mkdir(std::string(path).c_str(), 0777) == 0 || (errno == EEXIST && is_folder(path)))
        return true;
    error = errno;
    return false;
}

bool replace_file(std::string_view path, std::string_view bytes, int& error) {
    const std::string target(path);
    const std::string fresh = target + ".new" + std::to_string(getpid());
    const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno;
        return false;
    }
    error = 0;
    while (!bytes.empty() && error == 0) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n > 0)
            bytes.remove_prefix(static_cast<std::size_t>(n));
        else if (n < 0 && errno != EINTR)
            error = errno;
    }
    if (error == 0 && fsync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && rename(fresh.c_str(), target.c_str()) != 0)
        error = errno;
    if (error == 0)
        return true;
    unlink(fresh.c_str());
    return false;
}

void report_failure(std::string_view what, int error) {
    std::string line(kMessagePrefix);
    line += what;
    line += ": ";
    line += std::strerror(error);
    line += '\n';
    write_once(STDERR_FILENO, line);
}

void end_process(int status) {
    _exit(status);
}

void end_as_reader_gone() {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(SIGPIPE, &plain, nullptr);
    sigset_t only_pipe;
    sigemptyset(&only_pipe);
    sigaddset(&only_pipe, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &only_pipe, nullptr);
    raise(SIGPIPE);
    _exit(kExitReaderGone);
}

}  // namespace wwl
