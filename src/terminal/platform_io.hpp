// What the terminal layer needs of the operating system, as plain functions:
// the terminal's modes and size, the signals and the waits (the standard
// streams, the break and the process's end are the process layer's, which
// this header brings along). posix_io.cpp is the Unix one; no other file of
// the layer makes a system call, so another platform supplies this header
// from one file of its own.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "process/streams.hpp"
#include "terminal/terminal_size.hpp"

namespace wwl {

// ---- Signals: the handlers only set these flags ----------------------------------
// The terminal link catches the break signal (SIGINT) together with these;
// the process layer keeps its flag.

// SIGTERM or SIGHUP: the signal's number, 0 while none came.
int end_signal();
bool take_resize_signal();    // SIGWINCH
bool take_continue_signal();  // SIGCONT: the terminal's modes may have changed
bool take_suspend_signal();   // SIGTSTP from outside

// ---- The terminal ------------------------------------------------------------------

// The platform's hold on the terminal: its streams, its own modes, and what
// the signal handlers need to wake a wait and to give the terminal back
// after a crash. One exists at most.
struct TerminalLink;
struct TerminalLinkDeleter {
    void operator()(TerminalLink* link) const;
};
using TerminalLinkPtr = std::unique_ptr<TerminalLink, TerminalLinkDeleter>;

// The link when `in_fd` and `out_fd` are both terminals; empty otherwise.
// It catches the signals above (and the crash signals, which give the
// terminal back before the process ends); destroying it lets them go.
TerminalLinkPtr open_terminal_link(int in_fd, int out_fd);
// In the background of its terminal the process stops, as the terminal
// would stop it for changing its modes, until it is continued in the
// foreground (continued in the background, it stops again). 0 once in the
// foreground (or when whoever started it lets it change the terminal from
// the background); otherwise the error number: it cannot be stopped (its
// process group is orphaned), or SIGTERM or SIGHUP came.
int wait_for_foreground(TerminalLink& link);
// The terminal's modes as they are now become its own, the ones every way
// out restores. 0, or the error number.
int note_own_modes(TerminalLink& link);
// Raw mode: keys one by one, no echo, no signals from keys, bytes out as
// written. 0, or the error number when the terminal refuses it; its modes
// are then as they were.
int enter_raw_mode(TerminalLink& link);
void leave_raw_mode(TerminalLink& link);
// The bytes that undo what is sent to the terminal, for the crash handler to
// write. Forgotten when raw mode is entered.
void note_undo(TerminalLink& link, std::string_view bytes);
// Unknown: 80x24, the least that is needed.
TerminalSize window_size(const TerminalLink& link);
void discard_typed_input(TerminalLink& link);

struct Readiness {
    bool input = false;   // something to read (or the input's end or error)
    bool output = false;  // room to write
    bool woken = false;   // a signal arrived
    bool other = false;   // wait_for_input_and: the other descriptor has input
};
// Waits for what is asked, or a signal, or `timeout_ms` (-1: however long).
Readiness wait_for(TerminalLink& link, bool input, bool output, int timeout_ms);
// Waits for the terminal's input or that of `other_fd` (-1: none), a
// signal, or `timeout_ms`.
Readiness wait_for_input_and(TerminalLink& link, int other_fd, int timeout_ms);
IoResult read_terminal(TerminalLink& link, char* buffer, std::size_t size);
// One attempt: `done`, `would_block` or `interrupted` with what was written,
// or `failed`.
IoResult write_terminal(TerminalLink& link, std::string_view bytes);
// At the very end: writes what fits now, never waiting.
void write_terminal_without_waiting(TerminalLink& link, std::string_view bytes);
// Stops the process as a stop from the keyboard would, until it is continued.
void stop_process(TerminalLink& link);
// True when whoever started the program ignores stops (SIGTSTP).
bool stops_ignored();

}  // namespace wwl
