// What a POSIX read() or write() came to, as an IoResult: for the Unix
// platform files of the process layer and of the terminal layer alike.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string_view>

#include "process/streams.hpp"

namespace wwl {

// A write() that returned `n` after `written` bytes had gone out.
IoResult write_result(ssize_t n, std::size_t written);

// One write() of what is left; `done` once every byte is out.
IoResult write_once(int fd, std::string_view bytes);

// A read() that returned `n`.
IoResult read_result(ssize_t n);

}  // namespace wwl
