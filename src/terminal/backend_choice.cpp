#include "terminal/backend_choice.hpp"

#include <cstdlib>
#include <string_view>

#include "terminal/platform_io.hpp"
#include "terminal/terminal_backend.hpp"
#include "terminal/transcript_backend.hpp"

namespace wwl {

namespace {

// False for TERM unset, empty or "dumb" (an editor's shell buffer, an IDE's
// console, a session log): such a terminal shows escape sequences as text.
bool terminal_takes_escapes() {
    const char* term = std::getenv("TERM");
    return term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

}  // namespace

std::unique_ptr<Backend> make_backend(int in_fd, int out_fd) {
    std::unique_ptr<Backend> backend;
    if (is_terminal(in_fd) && is_terminal(out_fd) && terminal_takes_escapes())
        backend = make_terminal_backend(in_fd, out_fd);
    // A terminal that cannot be put in raw mode still gets the transcript.
    if (!backend)
        backend = make_transcript_backend(in_fd, out_fd);
    return backend;
}

}  // namespace wwl
