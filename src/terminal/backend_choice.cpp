#include "terminal/backend_choice.hpp"

#include <cstdlib>
#include <string_view>

#include "terminal/platform_io.hpp"
#ifdef _WIN32
#include "terminal/windows_console.hpp"
#else
#include "terminal/terminal_backend.hpp"
#endif
#include "terminal/transcript_backend.hpp"

namespace wwl {

#ifndef _WIN32
namespace {

// False for TERM unset, empty or "dumb" (an editor's shell buffer, an IDE's
// console, a session log): such a terminal shows escape sequences as text.
bool terminal_takes_escapes() {
    const char* term = std::getenv("TERM");
    return term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

}  // namespace
#endif

std::unique_ptr<DrawingBackend> make_drawing_backend(int in_fd, int out_fd) {
#ifdef _WIN32
    return make_console_backend(in_fd, out_fd);
#else
    if (is_terminal(in_fd) && is_terminal(out_fd) && terminal_takes_escapes())
        return make_terminal_backend(in_fd, out_fd);
    return nullptr;
#endif
}

std::unique_ptr<Backend> make_backend(int in_fd, int out_fd) {
    std::unique_ptr<Backend> backend = make_drawing_backend(in_fd, out_fd);
    // A terminal that cannot be put in raw mode still gets the transcript.
    if (!backend)
        backend = make_transcript_backend(in_fd, out_fd);
    return backend;
}

}  // namespace wwl
