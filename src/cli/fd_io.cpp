#include "cli/fd_io.hpp"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cerrno>

namespace wwl {

long read_some(int fd, char* to, std::size_t size) {
    for (;;) {
#ifdef _WIN32
        const long got = _read(fd, to, static_cast<unsigned>(size));
#else
        const long got = ::read(fd, to, size);
#endif
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

void write_all(int fd, const char* from, std::size_t size) {
    while (size > 0) {
#ifdef _WIN32
        const long put = _write(fd, from, static_cast<unsigned>(size));
#else
        const long put = ::write(fd, from, size);
#endif
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return;  // the reader is gone: the rest is dropped
        from += put;
        size -= static_cast<std::size_t>(put);
    }
}

}  // namespace wwl
