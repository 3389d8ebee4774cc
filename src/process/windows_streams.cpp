// The Win32 side of the process layer: every Windows call it makes (the
// standard streams, the transcript's break, the ending). The standard
// streams are read and written as Win32 files, never through the C
// library's text mode: no CR is added to a line end and a Ctrl+Z byte is a
// byte.
#include "process/windows_streams.hpp"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

#include "process/exit_status.hpp"
#include "process/message.hpp"

namespace wwl {

namespace {

// ---- Shared with the control handler ---------------------------------------
// The console calls the handler on a thread of its own; it may touch only
// these.

volatile LONG g_break_requested = 0;  // Ctrl+C or Ctrl+Break from outside
HANDLE g_reading_thread = nullptr;    // a break cuts its read short

BOOL WINAPI on_console_event(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            InterlockedExchange(&g_break_requested, 1);
            if (g_reading_thread)
                CancelSynchronousIo(g_reading_thread);
            return TRUE;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            ExitProcess(kExitConsoleClosed);  // nothing to give back
        default:
            return FALSE;
    }
}

HANDLE handle_of(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

constexpr DWORD kLargestChunk = 1 << 20;

}  // namespace

// ---- The standard streams ----------------------------------------------------------

bool is_terminal(int fd) {
    DWORD mode = 0;
    return GetConsoleMode(handle_of(fd), &mode) != 0;
}

IoResult read_stream(int fd, char* buffer, std::size_t size) {
    DWORD n = 0;
    const DWORD chunk = static_cast<DWORD>(size < kLargestChunk ? size : kLargestChunk);
    if (ReadFile(handle_of(fd), buffer, chunk, &n, nullptr)) {
        if (n > 0)
            return {IoStatus::done, n, 0};
        // A console's read that Ctrl+C cut short reads nothing too.
        return {g_break_requested ? IoStatus::interrupted : IoStatus::end, 0, 0};
    }
    const DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
        return {IoStatus::end, 0, 0};
    if (error == ERROR_OPERATION_ABORTED)
        return {IoStatus::interrupted, 0, 0};
    return {IoStatus::failed, 0, static_cast<int>(error)};
}

IoStatus status_of_write_error(unsigned long error) {
    switch (error) {
        case ERROR_NO_DATA:
        case ERROR_BROKEN_PIPE:
        case ERROR_PIPE_NOT_CONNECTED:
            return IoStatus::reader_gone;
        case ERROR_OPERATION_ABORTED:
            return IoStatus::interrupted;
        default:
            return IoStatus::failed;
    }
}

IoResult write_stream(int fd, std::string_view bytes) {
    const HANDLE out = handle_of(fd);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const std::size_t left = bytes.size() - written;
        DWORD n = 0;
        if (!WriteFile(out, bytes.data() + written,
                       static_cast<DWORD>(left < kLargestChunk ? left : kLargestChunk), &n,
                       nullptr)) {
            const DWORD error = GetLastError();
            return {status_of_write_error(error), written, static_cast<int>(error)};
        }
        written += n;
    }
    return {IoStatus::done, written, 0};
}

// A Windows pipe or file tells nothing of its room in advance: the write
// itself waits.
bool output_ready(int) {
    return true;
}

// ---- The break request: Ctrl+C or Ctrl+Break on the console the program runs in ----

void catch_break_signal() {
    g_break_requested = 0;
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &g_reading_thread,
                    0, FALSE, DUPLICATE_SAME_ACCESS);
    SetConsoleCtrlHandler(on_console_event, TRUE);
}

void release_break_signal() {
    SetConsoleCtrlHandler(on_console_event, FALSE);
    if (g_reading_thread) {
        CloseHandle(g_reading_thread);
        g_reading_thread = nullptr;
    }
}

void note_break_signal() {
    InterlockedExchange(&g_break_requested, 1);
}

bool break_signalled() {
    return g_break_requested != 0;
}

bool take_break_signal() {
    return InterlockedExchange(&g_break_requested, 0) != 0;
}

// ---- Ending ----------------------------------------------------------------------------

// "wwlocator: <what>: <the system's text for the error>".
bool is_folder(std::string_view path) {
    const DWORD attributes = GetFileAttributesA(std::string(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool list_folder(std::string_view path, std::vector<std::string>& names, int& error) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((std::string(path) + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        error = GetLastError() == ERROR_PATH_NOT_FOUND ? ENOENT : EACCES;
        return false;
    }
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return true;
}

bool make_folder(std::string_view path, int& error) {
    if (CreateDirectoryA(std::string(path).c_str(), nullptr) || is_folder(path))
        return true;
    error = GetLastError() == ERROR_PATH_NOT_FOUND ? ENOENT : EACCES;
    return false;
}

bool replace_file(std::string_view path, std::string_view bytes, int& error) {
    const std::string target(path);
    const std::string fresh = target + ".new" + std::to_string(GetCurrentProcessId());
    const auto failed = [&error]() {
        const DWORD code = GetLastError();
        error = code == ERROR_PATH_NOT_FOUND || code == ERROR_FILE_NOT_FOUND ? ENOENT
                : code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL  ? ENOSPC
                                                                             : EACCES;
    };
    const HANDLE file = CreateFileA(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        failed();
        return false;
    }
    bool whole = true;
    while (!bytes.empty() && whole) {
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
        DWORD written = 0;
        whole = WriteFile(file, bytes.data(), piece, &written, nullptr) && written > 0;
        bytes.remove_prefix(written);
    }
    whole = whole && FlushFileBuffers(file);
    if (!whole)
        failed();
    CloseHandle(file);
    if (whole && !MoveFileExA(fresh.c_str(), target.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        failed();
        whole = false;
    }
    if (!whole)
        DeleteFileA(fresh.c_str());
    return whole;
}

void report_failure(std::string_view what, int error) {
    char text[512] = {};
    DWORD length =
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                       static_cast<DWORD>(error), 0, text, sizeof text, nullptr);
    while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' ||
                          text[length - 1] == ' ' || text[length - 1] == '.'))
        --length;
    std::string line(kMessagePrefix);
    line += what;
    line += ": ";
    line += length > 0 ? std::string(text, length) : "error " + std::to_string(error);
    line += '\n';
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()),
              &written, nullptr);
}

void end_process(int status) {
    ExitProcess(static_cast<UINT>(status));
}

void end_as_reader_gone() {
    ExitProcess(kExitReaderGone);
}

}  // namespace wwl
