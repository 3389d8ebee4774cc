// The home station's calls on Unix: the environment, the configuration read
// whole, and replaced by a new file renamed over it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "station/station_files.hpp"

namespace wwl {

namespace {

// Makes the folders of `path` up to its last '/', each that is missing.
bool make_folders(const std::string& path, int& error) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
            error = errno;
            return false;
        }
    }
    return true;
}

bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string environment_value(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    return value == nullptr ? std::string() : std::string(value);
}

StationPlaces station_places() {
    return StationPlaces{
        environment_value("XDG_CONFIG_HOME"), environment_value("HOME"), {}, false};
}

FileRead read_whole_file(const std::string& path, std::string& text, int& error) {
    text.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return errno == ENOENT ? FileRead::absent : FileRead::failed;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            close(fd);
            return FileRead::failed;
        }
        if (n == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return FileRead::read;
}

bool replace_file(const std::string& path, std::string_view text, std::string& problem) {
    int error = 0;
    if (!make_folders(path, error)) {
        problem = std::strerror(error);
        return false;
    }
    const std::string fresh = path + ".new" + std::to_string(getpid());
    const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = std::strerror(errno);
        return false;
    }
    const bool written = write_all(fd, text) && fsync(fd) == 0;
    error = errno;
    if (close(fd) != 0 && written)
        error = errno;
    if (!written || rename(fresh.c_str(), path.c_str()) != 0) {
        if (written)
            error = errno;
        unlink(fresh.c_str());
        problem = std::strerror(error);
        return false;
    }
    return true;
}

std::string system_error_text(int error) {
    return std::strerror(error);
}

}  // namespace wwl
