// The Windows console: the screen model drawn by the renderer through the
// console's escape sequences, keys read as console key events. The console
// is given back as it was on every way out.
#pragma once

#include <memory>

#include "terminal/drawing_backend.hpp"
#include "terminal/platform_io.hpp"

namespace wwl {

// Takes over the console on `in_fd` and `out_fd` when both are one and it
// takes escape sequences (Windows 10 1607 and later); nullptr otherwise (or
// when a console back end already exists), for the transcript. Ctrl+C and
// Ctrl+Break are break requests; closing the console window gives it back
// and ends the process with exit status 129, as a hangup does on Unix.
std::unique_ptr<DrawingBackend> make_console_backend(int in_fd, int out_fd);

}  // namespace wwl
