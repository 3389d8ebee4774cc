// What every command needs of the operating system, as plain functions:
// reading and writing the standard streams, the break request, and the
// process's end. posix_streams.cpp is the Unix one and windows_streams.cpp
// the Windows one; no other file of the layer makes a system call.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wwl {

// The descriptors a command reads and writes.
struct StandardStreams {
    int in = 0;
    int out = 1;
    int err = 2;
};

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

// ---- The standard streams ------------------------------------------------------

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

// ---- The break request (SIGINT, Ctrl+C): its handler only sets a flag -----------

// Caught for the transcript; a terminal's own handler notes it itself.
void catch_break_signal();
void release_break_signal();
// What a handler of the terminal layer that catches the break calls: the
// break noted as this layer's own handler notes it (async-signal-safe).
void note_break_signal();
// A break request from outside: peeked, or read and cleared.
bool break_signalled();
bool take_break_signal();

// ---- Folders -------------------------------------------------------------------

// Whether `path` names a folder.
bool is_folder(std::string_view path);

// The names of the files in folder `path`, not of its folders, in no
// order; false, with `error` the system's error number, when it cannot be
// read.
bool list_folder(std::string_view path, std::vector<std::string>& names, int& error);

// Makes folder `path`, unless there is one; false, with `error`, when it
// cannot be made.
bool make_folder(std::string_view path, int& error);

// ---- Files ---------------------------------------------------------------------

// `bytes` written into a new file beside `path`, then renamed over it, so
// that `path` is never found half written; false, with `error` the system's
// error number (the new file removed), when it cannot be.
bool replace_file(std::string_view path, std::string_view bytes, int& error);

// ---- Ending --------------------------------------------------------------------

// One line on the standard error: "wwlocator: <what>: <the error's text>".
void report_failure(std::string_view what, int error);
[[noreturn]] void end_process(int status);
// The output's reader has gone: the end of a process killed by SIGPIPE
// (exit status 141), quietly.
[[noreturn]] void end_as_reader_gone();

}  // namespace wwl
