// Reading and writing the standard streams by their descriptors: the
// command line's only platform calls.
#pragma once

#include <cstddef>
#include <string_view>

namespace wwl {

// What came, 0 at the end of the input, negative on an error.
long read_some(int fd, char* to, std::size_t size);

// All of it, unless the reader has gone.
void write_all(int fd, const char* from, std::size_t size);

inline void write_all(int fd, std::string_view text) {
    write_all(fd, text.data(), text.size());
}

}  // namespace wwl
