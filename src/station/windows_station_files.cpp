// The home station's calls on Windows: the environment, the configuration
// read whole, and replaced by a new file moved over it.
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "station/station_files.hpp"

namespace wwl {

namespace {

std::string windows_error_text(DWORD error) {
    char text[256] = {};
    // The inserts flag leaves placeholders such as %1 as they are, since no arguments are passed
    // to fill them.
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, text, sizeof text, nullptr);
    std::string shown(text, length);
    // System messages usually end in a full stop and a line break: "Access is denied.\r\n" becomes
    // "Access is denied".
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r' || shown.back() == '.'))
        shown.pop_back();
    return shown.empty() ? "error " + std::to_string(error) : shown;
}

// Makes the folders of `path` up to its last '\', each that is missing.
bool make_folders(const std::string& path, DWORD& error) {
    // The search starts at 3 to step over a drive root: "C:\Users\a\x.txt" makes "C:\Users", then
    // "C:\Users\a"; the last part is never made.
    for (std::size_t slash = path.find('\\', 3); slash != std::string::npos;
         slash = path.find('\\', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
            error = GetLastError();
            return false;
        }
    }
    return true;
}

}  // namespace

std::string environment_value(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    // Unset and empty variables look the same to the caller.
    return value == nullptr ? std::string() : std::string(value);
}

StationPlaces station_places() {
    return StationPlaces{{}, {}, environment_value("APPDATA"), true};
}

FileRead read_whole_file(const std::string& path, std::string& text, int& error) {
    text.clear();
    // Binary mode keeps line ends and a Ctrl+Z byte as they are in the file.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = errno;
        return errno == ENOENT ? FileRead::absent : FileRead::failed;
    }
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, file)) text.append(buffer, n);
    // fread returns 0 at the end and on an error alike, so the stream is asked which it was before
    // it is closed; after a failure `text` may hold the part already read.
    const bool failed = std::ferror(file) != 0;
    error = errno;
    std::fclose(file);
    return failed ? FileRead::failed : FileRead::read;
}

bool replace_file(const std::string& path, std::string_view text, std::string& problem) {
    DWORD error = 0;
    if (!make_folders(path, error)) {
        problem = windows_error_text(error);
        return false;
    }
    // The new file lies in the same folder, so the move stays on one volume, and the process id
    // keeps two running programs off each other's file.
    const std::string fresh = path + ".new" + std::to_string(GetCurrentProcessId());
    const HANDLE file = CreateFileA(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        problem = windows_error_text(GetLastError());
        return false;
    }
    DWORD written = 0;
    // The bytes are flushed before the move, so that `path` isn't replaced by a file whose
    // contents are still only cached.
    const bool whole =
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
        written == text.size() && FlushFileBuffers(file);
    // Taken before CloseHandle, which may change the last error.
    error = GetLastError();
    CloseHandle(file);
    if (!whole || !MoveFileExA(fresh.c_str(), path.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // A whole write means the move failed; its error is read before DeleteFileA can overwrite
        // it.
        if (whole)
            error = GetLastError();
        DeleteFileA(fresh.c_str());
        problem = windows_error_text(error);
        return false;
    }
    return true;
}

std::string system_error_text(int error) {
    // Takes errno values, as read_whole_file() reports them, not the Windows codes that
    // windows_error_text() takes.
    return std::strerror(error);
}

}  // namespace wwl
