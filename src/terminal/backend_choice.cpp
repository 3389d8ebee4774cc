#include "terminal/backend_choice.hpp"

#include <unistd.h>

#include "terminal/terminal_backend.hpp"
#include "terminal/transcript_backend.hpp"

namespace wwl {

std::unique_ptr<Backend> make_backend(int in_fd, int out_fd) {
    std::unique_ptr<Backend> backend;
    if (isatty(in_fd) && isatty(out_fd))
        backend = make_terminal_backend(in_fd, out_fd);
    // A terminal that cannot be put in raw mode still gets the transcript.
    if (!backend)
        backend = make_transcript_backend(in_fd, out_fd);
    return backend;
}

}  // namespace wwl
