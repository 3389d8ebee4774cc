// Which back end the console gets: the terminal when both standard input and
// output are terminals and TERM names one that takes escape sequences (set,
// not empty, not "dumb"), on Windows the console when both are one; the
// transcript otherwise.
#pragma once

#include <memory>

#include "console/backend.hpp"
#include "terminal/drawing_backend.hpp"

namespace wwl {

std::unique_ptr<Backend> make_backend(int in_fd, int out_fd);

// The terminal (or the console) alone, taken, for a screen that draws
// itself on the same terms; nullptr where make_backend() would give the
// transcript.
std::unique_ptr<DrawingBackend> make_drawing_backend(int in_fd, int out_fd);

}  // namespace wwl
