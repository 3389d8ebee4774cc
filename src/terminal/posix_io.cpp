// The Unix side of the terminal layer: every system call the layer makes
// (termios, poll, read and write of the terminal, the self-pipe, the signal
// handlers). The standard streams' are the process layer's.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "process/posix_results.hpp"
#include "terminal/platform_io.hpp"

namespace wwl {

namespace {

// ---- Shared with the signal handlers ---------------------------------------
// A handler may touch only these: the flags it sets for the back ends to act
// on, the self-pipe it writes to so that a waiting poll() wakes, and what the
// crash handler needs to give the terminal back. They are globals because a
// signal handler reaches nothing else; one terminal link exists at most.

volatile std::sig_atomic_t g_end_signal = 0;  // SIGTERM or SIGHUP: the run ends
volatile std::sig_atomic_t g_resized = 0;     // SIGWINCH
volatile std::sig_atomic_t g_continued = 0;   // SIGCONT: modes may have been changed
volatile std::sig_atomic_t g_suspend = 0;     // SIGTSTP from outside
int g_wake_fd = -1;                           // write end of the self-pipe

// The undo of every change made to the terminal, noted when the change is
// made; the crash handler writes it with async-signal-safe calls only.
struct TerminalUndo {
    volatile std::sig_atomic_t armed = 0;
    int in_fd = -1;
    int out_fd = -1;
    termios modes{};
    int out_flags = -1;  // the output's file status flags, -1 while unchanged
    char bytes[64] = {};
    std::size_t length = 0;
};
TerminalUndo g_undo;

constexpr int kWakeSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGCONT, SIGTSTP};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
constexpr std::size_t kWakeCount = std::size(kWakeSignals);
constexpr std::size_t kCrashCount = std::size(kCrashSignals);
struct sigaction g_old_wake[kWakeCount];
struct sigaction g_old_crash[kCrashCount];

extern "C" void note_signal(int signal_number) {
    const int saved_errno = errno;
    switch (signal_number) {
        case SIGINT:
            note_break_signal();
            break;
        case SIGTERM:
        case SIGHUP:
            g_end_signal = signal_number;
            break;
        case SIGWINCH:
            g_resized = 1;
            break;
        case SIGCONT:
            g_continued = 1;
            break;
        case SIGTSTP:
            g_suspend = 1;
            break;
        default:
            break;
    }
    const char wake = 0;
    if (g_wake_fd >= 0 && write(g_wake_fd, &wake, 1) < 0) {
        // A full pipe already wakes the reader.
    }
    errno = saved_errno;
}

// A crash: the terminal is given back as far as a handler can, then the
// signal goes on to whoever handled it before (a sanitizer, or the default
// action that ends the process).
extern "C" void give_back_and_crash(int signal_number) {
    if (g_undo.armed) {
        g_undo.armed = 0;
        if (write(g_undo.out_fd, g_undo.bytes, g_undo.length) < 0 ||
            write(g_undo.out_fd, "\r\n", 2) < 0) {
            // Nothing more can be done for a terminal that is gone.
        }
        tcsetattr(g_undo.in_fd, TCSANOW, &g_undo.modes);
        if (g_undo.out_flags >= 0)
            fcntl(g_undo.out_fd, F_SETFL, g_undo.out_flags);
    }
    for (std::size_t i = 0; i < kCrashCount; ++i)
        if (kCrashSignals[i] == signal_number)
            sigaction(signal_number, &g_old_crash[i], nullptr);
    raise(signal_number);
}

struct sigaction noting_action() {
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked call returns to notice the flag
    return action;
}

void install_handlers() {
    const struct sigaction wake = noting_action();
    for (std::size_t i = 0; i < kWakeCount; ++i) {
        sigaction(kWakeSignals[i], nullptr, &g_old_wake[i]);
        // A signal ignored by whoever started the program (nohup) stays ignored.
        if (g_old_wake[i].sa_handler != SIG_IGN)
            sigaction(kWakeSignals[i], &wake, nullptr);
    }
    struct sigaction crash {};
    crash.sa_handler = give_back_and_crash;
    sigemptyset(&crash.sa_mask);
    crash.sa_flags = 0;
    for (std::size_t i = 0; i < kCrashCount; ++i) {
        sigaction(kCrashSignals[i], nullptr, &g_old_crash[i]);
        // Ignored from the start (SIGQUIT in a background job): no crash.
        if (g_old_crash[i].sa_handler != SIG_IGN)
            sigaction(kCrashSignals[i], &crash, nullptr);
    }
}

void restore_handlers() {
    for (std::size_t i = 0; i < kWakeCount; ++i)
        sigaction(kWakeSignals[i], &g_old_wake[i], nullptr);
    for (std::size_t i = 0; i < kCrashCount; ++i)
        sigaction(kCrashSignals[i], &g_old_crash[i], nullptr);
}

void clear_flags() {
    take_break_signal();
    g_end_signal = 0;
    g_resized = 0;
    g_continued = 0;
    g_suspend = 0;
}

bool take(volatile std::sig_atomic_t& flag) {
    const bool set = flag != 0;
    flag = 0;
    return set;
}

termios raw_modes(const termios& saved) {
    termios raw = saved;
    // ICANON off: keys arrive one by one, not as lines the terminal edited.
    // ECHO, ECHONL off: the program shows what is typed itself.
    // ISIG off: Ctrl+C arrives as a byte and is a break request; Ctrl+Z
    // arrives as a byte and suspends the program (the terminal given back
    // first); Ctrl+\ is a byte too. IEXTEN off: so are Ctrl+V and Ctrl+O.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
    // IXON off: Ctrl+S and Ctrl+Q are bytes, not flow control.
    // ICRNL off: Enter arrives as CR, and LF (Ctrl+J, or the Enter of some
    // terminals) takes the line too. INLCR, IGNCR off: CR and LF arrive as sent.
    // ISTRIP off: bytes beyond ASCII stay whole, to be told apart and beep.
    // BRKINT, PARMRK off: a break condition is no signal and no marked byte.
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK);
    // OPOST off: bytes go out as written; a LF moves one row down and is not
    // turned into CR LF, which the renderer's cursor moves count on.
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    // Eight-bit characters.
    raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS8;
    // VMIN 1, VTIME 0: a read returns as soon as one byte is there, with no
    // timer of its own; poll() does the waiting and the Esc timeout.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

// The terminal's calls, made again when a signal cuts them short: continued
// after a stop, the program must not take the interruption for a refusal.
int get_modes(int fd, termios& modes) {
    int r;
    while ((r = tcgetattr(fd, &modes)) != 0 && errno == EINTR) {
    }
    return r;
}

int set_modes(int fd, const termios& modes) {
    int r;
    while ((r = tcsetattr(fd, TCSANOW, &modes)) != 0 && errno == EINTR) {
    }
    return r;
}

// tcsetattr() succeeds when any one of the changes was made: the modes are
// read back to see that all of them were.
bool modes_took(int fd, const termios& want) {
    termios now{};
    if (get_modes(fd, now) != 0)
        return false;
    return now.c_iflag == want.c_iflag && now.c_oflag == want.c_oflag &&
           now.c_lflag == want.c_lflag && (now.c_cflag & CSIZE) == (want.c_cflag & CSIZE) &&
           now.c_cc[VMIN] == want.c_cc[VMIN] && now.c_cc[VTIME] == want.c_cc[VTIME];
}

void drain(int fd) {
    char buffer[64];
    while (read(fd, buffer, sizeof buffer) > 0) {
    }
}

bool set_flag(int fd, int get, int set, int flag) {
    const int flags = fcntl(fd, get);
    return flags >= 0 && fcntl(fd, set, flags | flag) == 0;
}

bool make_wake_pipe(int (&fds)[2]) {
    if (pipe(fds) != 0)
        return false;
    for (int fd : fds) {
        if (!set_flag(fd, F_GETFL, F_SETFL, O_NONBLOCK) ||
            !set_flag(fd, F_GETFD, F_SETFD, FD_CLOEXEC)) {
            close(fds[0]);
            close(fds[1]);
            return false;
        }
    }
    return true;
}

}  // namespace

// ---- Signals -------------------------------------------------------------------------

int end_signal() {
    return g_end_signal;
}

bool take_resize_signal() {
    return take(g_resized);
}

bool take_continue_signal() {
    return take(g_continued);
}

bool take_suspend_signal() {
    return take(g_suspend);
}

// ---- The terminal --------------------------------------------------------------------

struct TerminalLink {
    int in_fd = -1;
    int out_fd = -1;
    termios saved{};    // the terminal's own modes
    int out_flags = 0;  // and its file status flags
    int wake_read_fd = -1;
    int wake_write_fd = -1;
};

void TerminalLinkDeleter::operator()(TerminalLink* link) const {
    restore_handlers();
    g_undo.armed = 0;
    g_wake_fd = -1;
    close(link->wake_read_fd);
    close(link->wake_write_fd);
    delete link;
}

TerminalLinkPtr open_terminal_link(int in_fd, int out_fd) {
    termios saved{};
    if (g_wake_fd >= 0 || !is_terminal(in_fd) || !is_terminal(out_fd) ||
        get_modes(in_fd, saved) != 0)
        return nullptr;
    int wake_fds[2];
    if (!make_wake_pipe(wake_fds))
        return nullptr;
    const int out_flags = fcntl(out_fd, F_GETFL);
    if (out_flags < 0) {
        close(wake_fds[0]);
        close(wake_fds[1]);
        return nullptr;
    }
    TerminalLinkPtr link(
        new TerminalLink{in_fd, out_fd, saved, out_flags, wake_fds[0], wake_fds[1]});
    clear_flags();
    g_wake_fd = wake_fds[1];
    install_handlers();
    return link;
}

int wait_for_foreground(TerminalLink& link) {
    for (;;) {
        const pid_t foreground = tcgetpgrp(link.in_fd);
        // Not the controlling terminal, or the program's own: nothing to wait for.
        if (foreground < 0 || foreground == getpgrp())
            return 0;
        struct sigaction now {};
        sigaction(SIGTTOU, nullptr, &now);
        sigset_t mask;
        sigprocmask(SIG_SETMASK, nullptr, &mask);
        // Whoever started the program lets it change the terminal from the
        // background.
        if (now.sa_handler == SIG_IGN || sigismember(&mask, SIGTTOU) == 1)
            return 0;
        if (g_end_signal != 0)
            return EINTR;
        // The stop that the terminal itself would give the process group
        // for changing its modes from the background; continued, it looks
        // again.
        g_continued = 0;
        kill(0, SIGTTOU);
        if (!take(g_continued))
            return EIO;  // not stopped: its process group is orphaned
    }
}

int note_own_modes(TerminalLink& link) {
    termios modes{};
    if (get_modes(link.in_fd, modes) != 0)
        return errno;
    const int flags = fcntl(link.out_fd, F_GETFL);
    if (flags < 0)
        return errno;
    link.saved = modes;
    link.out_flags = flags;
    return 0;
}

int enter_raw_mode(TerminalLink& link) {
    g_undo.armed = 0;
    g_undo.in_fd = link.in_fd;
    g_undo.out_fd = link.out_fd;
    g_undo.modes = link.saved;
    g_undo.out_flags = link.out_flags;
    g_undo.length = 0;
    g_undo.armed = 1;
    const termios raw = raw_modes(link.saved);
    // Output that never blocks in the kernel: while the terminal takes
    // nothing, the program waits in poll() and still sees the break key.
    int error = 0;
    if (set_modes(link.in_fd, raw) != 0)
        error = errno;
    else if (!modes_took(link.in_fd, raw))
        error = EINVAL;
    else if (fcntl(link.out_fd, F_SETFL, link.out_flags | O_NONBLOCK) != 0)
        error = errno;
    if (error != 0)
        leave_raw_mode(link);
    return error;
}

void leave_raw_mode(TerminalLink& link) {
    // TCSANOW: a terminal that reads nothing any more must not hold us here.
    set_modes(link.in_fd, link.saved);
    fcntl(link.out_fd, F_SETFL, link.out_flags);
    g_undo.armed = 0;
}

void note_undo(TerminalLink&, std::string_view bytes) {
    if (g_undo.length + bytes.size() > sizeof g_undo.bytes)
        return;
    std::memcpy(g_undo.bytes + g_undo.length, bytes.data(), bytes.size());
    g_undo.length += bytes.size();
}

TerminalSize window_size(const TerminalLink& link) {
    winsize ws{};
    if (ioctl(link.out_fd, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0)
        return kLeastSize;  // unknown: the least that is needed
    return TerminalSize{ws.ws_row, ws.ws_col};
}

void discard_typed_input(TerminalLink& link) {
    tcflush(link.in_fd, TCIFLUSH);
}

// One wait for all of them: the wake-up pipe always.
static Readiness wait_with(TerminalLink& link, int in_fd, bool output, int other_fd,
                           int timeout_ms) {
    pollfd fds[4] = {{link.wake_read_fd, POLLIN, 0},
                     {in_fd, POLLIN, 0},
                     {output ? link.out_fd : -1, POLLOUT, 0},
                     {other_fd, POLLIN, 0}};
    Readiness ready;
    const int n = poll(fds, 4, timeout_ms);
    if (n < 0) {
        ready.woken = errno == EINTR;
        return ready;
    }
    if (fds[0].revents & POLLIN) {
        drain(link.wake_read_fd);
        ready.woken = true;
    }
    // An error or a hangup is there to be read (and found) too.
    ready.input = fds[1].revents != 0;
    ready.output = fds[2].revents != 0;
    ready.other = fds[3].revents != 0;
    return ready;
}

Readiness wait_for(TerminalLink& link, bool input, bool output, int timeout_ms) {
    return wait_with(link, input ? link.in_fd : -1, output, -1, timeout_ms);
}

Readiness wait_for_input_and(TerminalLink& link, int other_fd, int timeout_ms) {
    return wait_with(link, link.in_fd, false, other_fd, timeout_ms);
}

IoResult read_terminal(TerminalLink& link, char* buffer, std::size_t size) {
    return read_result(read(link.in_fd, buffer, size));
}

IoResult write_terminal(TerminalLink& link, std::string_view bytes) {
    return write_once(link.out_fd, bytes);
}

// The descriptor is made non-blocking for this one write (it may have been
// given back already), so that a terminal that reads nothing any more cannot
// hold the end of the program.
void write_terminal_without_waiting(TerminalLink& link, std::string_view bytes) {
    const int flags = fcntl(link.out_fd, F_GETFL);
    if (flags < 0)
        return;
    if ((flags & O_NONBLOCK) != 0 || fcntl(link.out_fd, F_SETFL, flags | O_NONBLOCK) == 0) {
        write_once(link.out_fd, bytes);
        fcntl(link.out_fd, F_SETFL, flags);
    }
}

bool stops_ignored() {
    struct sigaction now {};
    sigaction(SIGTSTP, nullptr, &now);
    return now.sa_handler == SIG_IGN;
}

void stop_process(TerminalLink&) {
    struct sigaction stop {};
    struct sigaction mine {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &mine);
    raise(SIGTSTP);
    sigaction(SIGTSTP, &mine, nullptr);
    g_continued = 0;
}

}  // namespace wwl
