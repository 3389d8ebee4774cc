// The plain-text back end, used when standard input or output is not a
// terminal: typed lines come from the input, the screen's text goes out as a
// transcript with no escape sequences.
#pragma once

#include <memory>

#include "console/backend.hpp"

namespace wwl {

std::unique_ptr<Backend> make_transcript_backend(int in_fd, int out_fd);

}  // namespace wwl
