// The terminal back end: raw mode, one write per update, a wait for keys,
// the signals acted on between keys, and one way of giving the terminal back.
// The system calls are behind platform_io.hpp.
#include "terminal/terminal_backend.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace wwl {

namespace {

constexpr std::chrono::milliseconds kPause{500};
constexpr std::size_t kReadChunk = 256;
constexpr int kBreakStatus = 130;
constexpr int kFailureStatus = 1;
constexpr std::string_view kCannotWrite = "cannot write the output";
constexpr std::string_view kCannotRead = "cannot read the input";

int milliseconds_until(std::chrono::steady_clock::time_point when) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(when - std::chrono::steady_clock::now());
    return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

}  // namespace

TerminalBackend::TerminalBackend(TerminalLinkPtr link, RenderOptions options)
    : link_(std::move(link)), renderer_(options, window_size(*link_)) {}

TerminalBackend::~TerminalBackend() {
    give_back();
}

// Each change to the terminal is noted with its undo as it is made, so that
// give_back() and the crash handler undo exactly what was done. Made again
// after the program was stopped and continued.
bool TerminalBackend::take_over() {
    if (!enter_raw_mode(*link_))
        return false;
    taken_ = true;
    // Autowrap off: writing column 80 never scrolls.
    note_undo(*link_, "\x1b[?7h");
    send("\x1b[?7l");
    // The renderer sets colours and the cursor's shape from its first update;
    // the cursor itself is never hidden, and shown again in any case.
    note_undo(*link_, "\x1b[0m\x1b[0 q\x1b[?25h");
    renderer_.redraw();
    return true;
}

// The one way of giving the terminal back: the cursor below the screen so the
// shell's prompt comes after it (no alternate screen: the last screen stays
// visible), then every undo, then the terminal's own modes. At the end of
// the run it does not wait for a terminal that reads nothing.
void TerminalBackend::give_back() {
    if (!taken_)
        return;
    taken_ = false;
    std::string out = renderer_.leave();
    out += undo_bytes(*link_);
    if (ending_) {
        write_terminal_without_waiting(*link_, out);
    } else {
        giving_back_ = true;
        send(out);
        giving_back_ = false;
    }
    leave_raw_mode(*link_);
}

Key TerminalBackend::read_key(const Screen& screen) {
    screen_ = &screen;
    for (;;) {
        handle_signals();
        if (break_signalled()) {
            break_taken_ = true;
            return key(KeyCode::break_request);
        }
        if (!keys_.empty()) {
            // Keys already typed are read before the screen is drawn again,
            // so a paste costs one update, not one per character.
            const Key k = keys_.front();
            keys_.pop_front();
            if (k == key(KeyCode::break_request))
                break_taken_ = true;
            return k;
        }
        if (at_end_)
            return key(KeyCode::end_of_input);
        present();
        // Keys typed while the terminal was slow to take the update are
        // read before waiting for more.
        if (keys_.empty() && !at_end_)
            wait_for_input();
    }
}

bool TerminalBackend::take_break_request() {
    const bool requested = take_break_signal();
    if (requested)
        break_taken_ = true;
    return requested;
}

void TerminalBackend::discard_pending_keys() {
    discard_typed_input(*link_);
    decoder_.reset();
    keys_.clear();
}

// The stop sequence's pause: its text is shown first; signals are still
// acted on, typed keys wait (the stop sequence discards them next).
void TerminalBackend::pause_briefly(const Screen& screen) {
    screen_ = &screen;
    present();
    const auto until = std::chrono::steady_clock::now() + kPause;
    for (int left = milliseconds_until(until); left > 0; left = milliseconds_until(until)) {
        wait_for(*link_, false, false, left);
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
    if (end_signal() != 0)
        end_by_signal(end_signal());
    if (take_suspend_signal() || decoder_.take_suspend_request())
        suspend();
    // Whoever had the terminal while we were stopped may have changed it.
    if (take_continue_signal() && taken_)
        take_over();
    if (take_resize_signal())
        renderer_.resize(window_size(*link_));
}

void TerminalBackend::end_by_signal(int signal_number) {
    present();
    end_now(128 + signal_number, {}, 0);
}

void TerminalBackend::end_now(int status, std::string_view what, int error) {
    if (sending_update_) {
        renderer_.sent(update_sent_);
        sending_update_ = false;
    }
    ending_ = true;
    if (taken_) {
        give_back();
    } else if (giving_back_) {
        // Cut short while giving the terminal back: the undo once more.
        write_terminal_without_waiting(*link_, "\x18" + std::string(undo_bytes(*link_)));
    }
    leave_raw_mode(*link_);
    if (error != 0)
        report_failure(what, error);
    end_process(status);
}

// Ctrl+Z typed (a byte here, read by the decoder) or a stop from outside
// (kill -TSTP): the terminal is given back, the process stops as the default
// action of SIGTSTP would stop it, and the terminal is taken again after.
void TerminalBackend::suspend() {
    if (stops_ignored())
        return;  // whoever started the program ignores stops, and so does it
    give_back();
    stop_process(*link_);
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
    if (out.empty())
        return;
    sending_update_ = true;
    update_sent_ = 0;
    send(out);
    sending_update_ = false;
}

void TerminalBackend::wait_for_input() {
    const bool escape_waits = decoder_.waiting_for_escape();
    const int timeout = escape_waits ? milliseconds_until(last_byte_ + kEscapeWait) : -1;
    const Readiness ready = wait_for(*link_, true, false, timeout);
    if (ready.input)
        read_bytes();
    else if (!ready.woken && escape_waits)
        queue(decoder_.idle(kEscapeWait));  // the whole wait passed with nothing after the Esc
}

void TerminalBackend::read_bytes() {
    char buffer[kReadChunk];
    const IoResult r = read_terminal(*link_, buffer, sizeof buffer);
    switch (r.status) {
        case IoStatus::done:
            last_byte_ = std::chrono::steady_clock::now();
            queue(decoder_.feed(std::string_view(buffer, r.bytes)));
            return;
        case IoStatus::end:
            // An Esc that was waiting still counts.
            queue(decoder_.idle(kEscapeWait));
            at_end_ = true;
            return;
        case IoStatus::failed:
            end_now(kFailureStatus, kCannotRead, r.error);
        default:
            return;  // a signal or a spurious wake-up: waited for again
    }
}

void TerminalBackend::queue(const std::vector<Key>& keys) {
    keys_.insert(keys_.end(), keys.begin(), keys.end());
}

// Every byte goes out, however long the terminal takes to read them.
void TerminalBackend::send(std::string_view bytes) {
    while (!bytes.empty()) {
        const IoResult r = write_terminal(*link_, bytes);
        bytes.remove_prefix(r.bytes);
        if (sending_update_)
            update_sent_ += r.bytes;
        switch (r.status) {
            case IoStatus::failed:
            case IoStatus::reader_gone:
                end_now(kFailureStatus, kCannotWrite, r.error);
            case IoStatus::interrupted:
                if (end_signal() != 0)
                    end_now(128 + end_signal(), {}, 0);
                break;
            case IoStatus::would_block:
                wait_for_room();
                break;
            default:
                break;
        }
    }
}

// While the terminal takes no more, the signals that end the run and the
// break key (typed, or SIGINT from outside) end it at once, also when the
// break came just before and its stop sequence is what waits; other keys
// typed meanwhile are kept.
void TerminalBackend::wait_for_room() {
    for (;;) {
        if (end_signal() != 0)
            end_now(128 + end_signal(), {}, 0);
        if (break_taken_ || break_signalled() ||
            std::find(keys_.begin(), keys_.end(), key(KeyCode::break_request)) != keys_.end())
            end_now(kBreakStatus, {}, 0);
        const Readiness ready = wait_for(*link_, !at_end_, true, -1);
        if (ready.input)
            read_bytes();
        else if (ready.output)
            return;
    }
}

std::unique_ptr<Backend> make_terminal_backend(int in_fd, int out_fd) {
    TerminalLinkPtr link = open_terminal_link(in_fd, out_fd);
    if (!link)
        return nullptr;
    const RenderOptions options = colour_options(std::getenv("TERM"), std::getenv("COLORTERM"));
    auto backend = std::make_unique<TerminalBackend>(std::move(link), options);
    if (!backend->take_over())
        return nullptr;  // a terminal that refuses raw mode
    return backend;
}

}  // namespace wwl
