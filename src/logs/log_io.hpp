// Where the log scans read a log from and write it to: a named file or a
// standard stream, or bytes in memory (the tests' and the fuzz targets').
// The standard streams go through the process layer's reads and writes.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace wwl {

struct LogSource {
    std::FILE* file = nullptr;  // a named file, opened by open_log
    int fd = -1;                // or a standard stream
    std::string_view memory;    // or these bytes,
    std::size_t chunk = 0;      // handed out this many at a time (0: all at once)
    int error = 0;              // the system's error number once a read has failed
};

// Opens `path` for reading ("-": the standard input `stdin_fd`); false, with
// source.error set, when it cannot be opened.
bool open_log(std::string_view path, int stdin_fd, LogSource& source);
void close_log(LogSource& source);

// Reads what comes, up to `size` bytes: 0 at the end of the log, or when the
// read fails (source.error then tells why).
std::size_t read_log(LogSource& source, char* to, std::size_t size);

// Writes `bytes` to the file `path`, made anew; false, with `error` the
// system's error number, when it cannot be written.
bool write_file(std::string_view path, std::string_view bytes, int& error);

// The text of a system error number.
std::string_view error_text(int error);

struct LogSink {
    int fd = -1;                    // a standard stream
    std::string* memory = nullptr;  // or these bytes
    bool messages = false;          // the standard error: every write goes out at once
    std::string pending;            // written, not yet sent
};

void write_log(LogSink& sink, std::string_view bytes);
void flush_log(LogSink& sink);

// A finding of a log scan on the error sink, one line: the program's
// prefix, the head that names where it is (empty for the whole log), then
// the finding.
void write_finding_line(LogSink& err, std::string_view head, std::string_view finding);

}  // namespace wwl
