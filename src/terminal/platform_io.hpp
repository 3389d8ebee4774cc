// What the terminal layer needs of the operating system, as plain functions:
// reading and writing the standard streams, the terminal's modes and size,
// the signals and the waits. posix_io.cpp is the Unix one; no other file of
// the layer makes a system call, so another platform supplies this header
// from one file of its own.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "terminal/terminal_size.hpp"

namespace wwl {

enum class IoStatus {
    done,         // bytes were read; or every byte given was written
    end,          // the input has ended
    would_block,  // nothing more can be written now: wait for room, then again
    interrupted,  // a signal arrived: look at its flag, then call again
    reader_gone,  // the output's reader has gone (its pipe was closed)
    failed,       // for good; `error` is the system's error number
};

struct IoResult {
    IoStatus status = IoStatus::done;
    std::size_t bytes = 0;  // read, or written before the status
    int error = 0;
};

// ---- The standard streams, for the transcript ----------------------------------

bool is_terminal(int fd);
// Reads what is there; on a non-blocking descriptor it waits for input,
// however long. Returns `done`, `end`, `interrupted` or `failed`.
IoResult read_stream(int fd, char* buffer, std::size_t size);
// Writes every byte, waiting for room however long. Returns `done`, or
// `interrupted`, `reader_gone` or `failed` with the bytes written so far.
IoResult write_stream(int fd, std::string_view bytes);
// True when `fd` takes some output now, without waiting (or when asking
// fails: the write then tells what is wrong).
bool output_ready(int fd);

// ---- Signals: the handlers only set these flags ----------------------------------

// Catches the break signal (SIGINT) for the transcript; the terminal link
// catches it together with the others.
void catch_break_signal();
void release_break_signal();
// A break request from outside (SIGINT): peeked, or read and cleared.
bool break_signalled();
bool take_break_signal();
// SIGTERM or SIGHUP: the signal's number, 0 while none came.
int end_signal();
bool take_resize_signal();    // SIGWINCH
bool take_continue_signal();  // SIGCONT: the terminal's modes may have changed
bool take_suspend_signal();   // SIGTSTP from outside

// ---- Ending ------------------------------------------------------------------------

// One line on the standard error: "wwlocator: <what>: <the error's text>".
void report_failure(std::string_view what, int error);
[[noreturn]] void end_process(int status);
// The output's reader has gone: the end of a process killed by SIGPIPE
// (exit status 141), quietly.
[[noreturn]] void end_as_reader_gone();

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
