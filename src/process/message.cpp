#include "process/message.hpp"

#include <string>

#include "process/fd_io.hpp"

namespace wwl {

void write_error_message(int fd, std::initializer_list<std::string_view> pieces) {
    std::string line(kMessagePrefix);
    for (const std::string_view piece : pieces) line += piece;
    line += '\n';
    write_message(fd, line);
}

}  // namespace wwl
