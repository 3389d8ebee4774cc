// The terminal back end: termios raw mode, one write per update, poll() for
// keys, the self-pipe for signals, and one way of giving the terminal back.
#include "terminal/terminal_backend.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace wwl {

namespace {

// ---- Shared with the signal handlers ---------------------------------------
// A handler may touch only these: the flags it sets for read_key to act on,
// the self-pipe it writes to so that a waiting poll() wakes, and what the
// crash handler needs to give the terminal back. They are globals because a
// signal handler reaches nothing else; one terminal back end exists at most.

volatile std::sig_atomic_t g_break_signalled = 0;  // SIGINT from outside
volatile std::sig_atomic_t g_end_signal = 0;       // SIGTERM or SIGHUP: the run ends
volatile std::sig_atomic_t g_resized = 0;          // SIGWINCH
volatile std::sig_atomic_t g_continued = 0;        // SIGCONT: modes may have been changed
volatile std::sig_atomic_t g_suspend = 0;          // SIGTSTP from outside
int g_wake_fd = -1;                                // write end of the self-pipe

// The undo of every change made to the terminal, noted when the change is
// made; the crash handler writes it with async-signal-safe calls only.
struct TerminalUndo {
    volatile std::sig_atomic_t armed = 0;
    int in_fd = -1;
    int out_fd = -1;
    termios modes{};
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
            g_break_signalled = 1;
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
    }
    for (std::size_t i = 0; i < kCrashCount; ++i)
        if (kCrashSignals[i] == signal_number)
            sigaction(signal_number, &g_old_crash[i], nullptr);
    raise(signal_number);
}

void note_undo(std::string_view bytes) {
    if (g_undo.length + bytes.size() > sizeof g_undo.bytes)
        return;
    std::memcpy(g_undo.bytes + g_undo.length, bytes.data(), bytes.size());
    g_undo.length += bytes.size();
}

void install_handlers() {
    struct sigaction wake {};
    wake.sa_handler = note_signal;
    sigemptyset(&wake.sa_mask);
    wake.sa_flags = 0;  // no SA_RESTART: a blocked call returns to notice the flag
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
    for (std::size_t i = 0; i < kCrashCount; ++i)
        sigaction(kCrashSignals[i], &crash, &g_old_crash[i]);
}

void restore_handlers() {
    for (std::size_t i = 0; i < kWakeCount; ++i)
        sigaction(kWakeSignals[i], &g_old_wake[i], nullptr);
    for (std::size_t i = 0; i < kCrashCount; ++i)
        sigaction(kCrashSignals[i], &g_old_crash[i], nullptr);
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

void drain(int fd) {
    char buffer[64];
    while (read(fd, buffer, sizeof buffer) > 0) {
    }
}

bool make_wake_pipe(int (&fds)[2]) {
    if (pipe(fds) != 0)
        return false;
    for (int fd : fds) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    return true;
}

constexpr std::chrono::milliseconds kPause{500};
constexpr std::size_t kReadChunk = 256;

int milliseconds_until(std::chrono::steady_clock::time_point when) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(when - std::chrono::steady_clock::now());
    return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

}  // namespace

TerminalBackend::TerminalBackend(int in_fd, int out_fd, const termios& saved,
                                 const int (&wake_fds)[2], RenderOptions options)
    : in_fd_(in_fd),
      out_fd_(out_fd),
      saved_(saved),
      wake_read_fd_(wake_fds[0]),
      wake_write_fd_(wake_fds[1]),
      renderer_(options, query_size()) {
    g_break_signalled = 0;
    g_end_signal = 0;
    g_resized = 0;
    g_continued = 0;
    g_suspend = 0;
    g_wake_fd = wake_write_fd_;
    install_handlers();
    take_over();
}

TerminalBackend::~TerminalBackend() {
    give_back();
    restore_handlers();
    g_wake_fd = -1;
    close(wake_read_fd_);
    close(wake_write_fd_);
}

// Each change to the terminal is noted with its undo as it is made, so that
// give_back() and the crash handler undo exactly what was done. Made again
// after the program was stopped and continued.
void TerminalBackend::take_over() {
    g_undo.armed = 0;
    g_undo.in_fd = in_fd_;
    g_undo.out_fd = out_fd_;
    g_undo.modes = saved_;
    g_undo.length = 0;
    g_undo.armed = 1;
    const termios raw = raw_modes(saved_);
    tcsetattr(in_fd_, TCSANOW, &raw);
    // Autowrap off: writing column 80 never scrolls.
    note_undo("\x1b[?7h");
    write_all("\x1b[?7l");
    // The renderer sets colours and the cursor's shape from its first update;
    // the cursor itself is never hidden, and shown again in any case.
    note_undo("\x1b[0m\x1b[0 q\x1b[?25h");
    renderer_.redraw();
    taken_ = true;
}

// The one way of giving the terminal back: the cursor below the screen so the
// shell's prompt comes after it (no alternate screen: the last screen stays
// visible), then every undo, then the terminal's own modes.
void TerminalBackend::give_back() {
    if (!taken_)
        return;
    taken_ = false;
    std::string out = renderer_.leave();
    out.append(g_undo.bytes, g_undo.length);
    write_all(out);
    // TCSANOW: a terminal that reads nothing any more must not hold us here.
    tcsetattr(in_fd_, TCSANOW, &saved_);
    g_undo.armed = 0;
}

Key TerminalBackend::read_key(const Screen& screen) {
    screen_ = &screen;
    for (;;) {
        handle_signals();
        if (g_break_signalled)
            return key(KeyCode::break_request);
        if (!keys_.empty()) {
            // Keys already typed are read before the screen is drawn again,
            // so a paste costs one update, not one per character.
            const Key k = keys_.front();
            keys_.pop_front();
            return k;
        }
        if (at_end_)
            return key(KeyCode::end_of_input);
        present();
        wait_for_input();
    }
}

bool TerminalBackend::take_break_request() {
    const bool requested = g_break_signalled != 0;
    g_break_signalled = 0;
    return requested;
}

void TerminalBackend::discard_pending_keys() {
    tcflush(in_fd_, TCIFLUSH);
    decoder_.reset();
    keys_.clear();
}

// The stop sequence's pause: its text is shown first; signals are still
// acted on, typed keys wait (the stop sequence discards them next).
void TerminalBackend::pause_briefly() {
    present();
    const auto until = std::chrono::steady_clock::now() + kPause;
    for (int left = milliseconds_until(until); left > 0; left = milliseconds_until(until)) {
        pollfd wake{wake_read_fd_, POLLIN, 0};
        if (poll(&wake, 1, left) > 0)
            drain(wake_read_fd_);
        handle_signals();
        present();
    }
}

void TerminalBackend::finish(const Screen& screen) {
    screen_ = &screen;
    present();
    give_back();
}

void TerminalBackend::handle_signals() {
    if (g_end_signal != 0)
        end_by_signal(g_end_signal);
    if (g_suspend || decoder_.take_suspend_request()) {
        g_suspend = 0;
        suspend();
    }
    if (g_continued) {
        // Whoever had the terminal while we were stopped may have changed it.
        g_continued = 0;
        if (taken_)
            take_over();
    }
    if (g_resized) {
        g_resized = 0;
        renderer_.resize(query_size());
    }
}

void TerminalBackend::end_by_signal(int signal_number) {
    present();
    give_back();
    _exit(128 + signal_number);
}

// Ctrl+Z typed (a byte here, read by the decoder) or a stop from outside
// (kill -TSTP): the terminal is given back, the process stops as the default
// action of SIGTSTP would stop it, and the terminal is taken again after.
void TerminalBackend::suspend() {
    struct sigaction mine {};
    sigaction(SIGTSTP, nullptr, &mine);
    if (mine.sa_handler == SIG_IGN)
        return;  // whoever started the program ignores stops, and so does it
    give_back();
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &mine);
    raise(SIGTSTP);
    sigaction(SIGTSTP, &mine, nullptr);
    g_continued = 0;
    take_over();
}

void TerminalBackend::present() {
    std::string out;
    if (screen_)
        out = renderer_.update(*screen_);
    if (bell_) {
        out += '\a';
        bell_ = false;
    }
    if (!out.empty())
        write_all(out);
}

void TerminalBackend::wait_for_input() {
    pollfd fds[2] = {{in_fd_, POLLIN, 0}, {wake_read_fd_, POLLIN, 0}};
    const bool escape_waits = decoder_.waiting_for_escape();
    const int timeout = escape_waits ? milliseconds_until(last_byte_ + kEscapeWait) : -1;
    const int ready = poll(fds, 2, timeout);
    if (ready < 0) {
        if (errno != EINTR && errno != EAGAIN)
            at_end_ = true;
        return;
    }
    if (ready == 0) {
        // The whole wait passed with nothing after the Esc.
        queue(decoder_.idle(kEscapeWait));
        return;
    }
    if (fds[1].revents & POLLIN)
        drain(wake_read_fd_);
    if (fds[0].revents & POLLNVAL)
        at_end_ = true;
    else if (fds[0].revents & (POLLIN | POLLHUP | POLLERR))
        read_bytes();
}

void TerminalBackend::read_bytes() {
    char buffer[kReadChunk];
    const ssize_t n = read(in_fd_, buffer, sizeof buffer);
    if (n > 0) {
        last_byte_ = std::chrono::steady_clock::now();
        queue(decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n))));
        return;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    // Read 0, or EIO after a hangup: the input has ended. An Esc that was
    // waiting still counts.
    queue(decoder_.idle(kEscapeWait));
    at_end_ = true;
}

void TerminalBackend::queue(const std::vector<Key>& keys) {
    keys_.insert(keys_.end(), keys.begin(), keys.end());
}

void TerminalBackend::write_all(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(out_fd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR && g_end_signal == 0)
            continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd out{out_fd_, POLLOUT, 0};
            if (poll(&out, 1, 1000) > 0)
                continue;
        }
        return;  // the terminal is gone or stuck: what is left is dropped
    }
}

TerminalSize TerminalBackend::query_size() const {
    winsize ws{};
    if (ioctl(out_fd_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0)
        return TerminalSize{};  // unknown: 80x24, the least that is needed
    return TerminalSize{ws.ws_row, ws.ws_col};
}

std::unique_ptr<Backend> make_terminal_backend(int in_fd, int out_fd) {
    termios saved{};
    if (g_wake_fd >= 0 || !isatty(in_fd) || !isatty(out_fd) || tcgetattr(in_fd, &saved) != 0)
        return nullptr;
    int wake_fds[2];
    if (!make_wake_pipe(wake_fds))
        return nullptr;
    RenderOptions options;
    const char* colorterm = std::getenv("COLORTERM");
    options.truecolor = colorterm != nullptr && (std::strcmp(colorterm, "truecolor") == 0 ||
                                                 std::strcmp(colorterm, "24bit") == 0);
    return std::make_unique<TerminalBackend>(in_fd, out_fd, saved, wake_fds, options);
}

}  // namespace wwl
