// The commands' reads and writes of the standard streams: every byte of the
// output written or the run ends as the dialog's does (a message and exit
// status 1; a reader that has gone ends it as SIGPIPE does).
#pragma once

#include <cstddef>
#include <string_view>

namespace wwl {

// What came, 0 at the end of the input; a failed read ends the run.
std::size_t read_input(int fd, char* to, std::size_t size);

// All of it, or the run ends.
void write_output(int fd, std::string_view bytes);

// A message on the standard error, as far as it can be written.
void write_message(int fd, std::string_view text);

}  // namespace wwl
