// `wwlocator --gps [HOST[:PORT]]`: the live locator from gpsd. On a terminal
// that the dialog would draw on, a screen of its own on the same loop,
// redrawn as the reports come; otherwise one line (or JSON object) per
// crossing into a new cell.
#pragma once

#include <string_view>

namespace wwl {

// The arguments are the program's, `--gps` among them. Returns the exit
// status: 0 after `q`, 130 after Ctrl+C, 1 when gpsd cannot be reached or
// goes away (not on a terminal, where it is tried again), 2 for a usage
// error.
int run_gps(const std::string_view* args, int count, int in_fd, int out_fd, int err_fd);

}  // namespace wwl
