// The terminal back end: raw mode, one write per update, a wait for keys,
// the signals acted on between keys. The system calls are behind
// platform_io.hpp.
#include "terminal/terminal_backend.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "process/exit_status.hpp"

namespace wwl {

namespace {

constexpr std::size_t kReadChunk = 256;
constexpr std::string_view kCannotWrite = "cannot write the output";
constexpr std::string_view kCannotRead = "cannot read the input";
constexpr std::string_view kCannotTake = "cannot take the terminal";

}  // namespace

TerminalBackend::TerminalBackend(TerminalLinkPtr link, RenderOptions options)
    : DrawingBackend(options, window_size(*link)), link_(std::move(link)) {}

TerminalBackend::~TerminalBackend() {
    give_back();
}

// Only in the foreground: started or continued in the background, the
// program waits, stopped, without drawing, until it is brought to the
// foreground. Taken afresh (at the start, after a suspend), the terminal's
// modes as they are then are its own; taken again after a stop from outside
// (the terminal still ours, though whoever had it meanwhile may have changed
// it), the ones from before. Each change to the terminal is noted with its
// undo as it is made, so that give_back() and the crash handler undo
// exactly what was done.
int TerminalBackend::take_over() {
    if (const int error = wait_for_foreground(*link_); error != 0)
        return error;
    if (!taken_) {
        if (const int error = note_own_modes(*link_); error != 0)
            return error;
    }
    if (const int error = enter_raw_mode(*link_); error != 0) {
        taken_ = false;
        return error;
    }
    note_undo(*link_, kDrawingUndo);
    start_drawing();
    return 0;
}

// Taken back after a stop, or the run ends: a terminal the program cannot
// have again is no terminal to go on with.
void TerminalBackend::take_back() {
    const int error = take_over();
    if (error == 0)
        return;
    // SIGTERM or SIGHUP while it waited for the foreground: ended by the signal.
    if (end_signal() != 0)
        end_now(kExitAfterSignal + end_signal(), {}, 0);
    end_now(kExitFailed, kCannotTake, error);
}

bool TerminalBackend::take_break_request() {
    const bool requested = take_break_signal();
    if (requested)
        break_taken_ = true;
    return requested;
}

void TerminalBackend::act_on_events() {
    if (end_signal() != 0)
        end_by_signal(end_signal());
    if (take_suspend_signal() || take_suspend_request())
        suspend();
    // Whoever had the terminal while we were stopped may have changed it.
    if (take_continue_signal() && taken_)
        take_back();
    if (take_resize_signal())
        resize(window_size(*link_));
}

void TerminalBackend::end_by_signal(int signal_number) {
    present();
    end_now(kExitAfterSignal + signal_number, {}, 0);
}

void TerminalBackend::end_now(int status, std::string_view what, int error) {
    if (sending_update_) {
        update_cut_short(update_sent_);
        sending_update_ = false;
    }
    ending_ = true;
    if (taken_) {
        give_back();
    } else if (giving_back_) {
        // Cut short while giving the terminal back: the undo once more.
        write_terminal_without_waiting(*link_, "\x18" + std::string(kDrawingUndo));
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
    take_back();
}

DrawingBackend::Wait TerminalBackend::wait_for_input(
    std::optional<std::chrono::milliseconds> timeout, int watched) {
    const Readiness ready =
        wait_for_input_and(*link_, watched, timeout ? static_cast<int>(timeout->count()) : -1);
    if (ready.input)
        return Wait::input;
    if (ready.other)
        return Wait::watched;
    return ready.woken ? Wait::woken : Wait::timed_out;
}

void TerminalBackend::read_input() {
    char buffer[kReadChunk];
    const IoResult r = read_terminal(*link_, buffer, sizeof buffer);
    switch (r.status) {
        case IoStatus::done:
            take_bytes(std::string_view(buffer, r.bytes));
            return;
        case IoStatus::end:
            input_ended();
            return;
        case IoStatus::failed:
            end_now(kExitFailed, kCannotRead, r.error);
        default:
            return;  // a signal or a spurious wake-up: waited for again
    }
}

void TerminalBackend::wait_quietly(std::chrono::milliseconds left) {
    wait_for(*link_, false, false, static_cast<int>(left.count()));
}

// At the end of the run it does not wait for a terminal that reads nothing.
void TerminalBackend::write(std::string_view bytes, Output what) {
    if (what == Output::update) {
        sending_update_ = true;
        update_sent_ = 0;
        send(bytes);
        sending_update_ = false;
    } else if (ending_) {
        write_terminal_without_waiting(*link_, bytes);
    } else {
        giving_back_ = true;
        send(bytes);
        giving_back_ = false;
    }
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
                end_now(kExitFailed, kCannotWrite, r.error);
            case IoStatus::interrupted:
                if (end_signal() != 0)
                    end_now(kExitAfterSignal + end_signal(), {}, 0);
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
            end_now(kExitAfterSignal + end_signal(), {}, 0);
        if (break_taken_ || break_signalled() ||
            std::find(keys_.begin(), keys_.end(), key(KeyCode::break_request)) != keys_.end())
            end_now(kExitBreak, {}, 0);
        const Readiness ready = wait_for(*link_, !at_end_, true, -1);
        if (ready.input)
            read_input();
        else if (ready.output)
            return;
    }
}

std::unique_ptr<TerminalBackend> make_terminal_backend(int in_fd, int out_fd) {
    TerminalLinkPtr link = open_terminal_link(in_fd, out_fd);
    if (!link)
        return nullptr;
    const RenderOptions options = colour_options(std::getenv("TERM"), std::getenv("COLORTERM"));
    auto backend = std::make_unique<TerminalBackend>(std::move(link), options);
    if (backend->take_over() != 0) {
        // Told to end (SIGTERM, SIGHUP) while it waited for the foreground:
        // ended by the signal, as at any other time of the run, not gone on
        // without the terminal.
        if (const int signal_number = end_signal(); signal_number != 0) {
            backend.reset();
            end_process(kExitAfterSignal + signal_number);
        }
        return nullptr;  // a terminal that refuses raw mode
    }
    return backend;
}

}  // namespace wwl
