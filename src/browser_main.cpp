// wwlocator in a browser: the same program, drawn by the page's xterm.js.
// Built with Emscripten only; the page tells how it ended. The page's forms
// ask the command line through wwl_command_line(), in a module of their own
// that does not run the dialog.
#include <emscripten/emscripten.h>
#include <poll.h>

#include <memory>
#include <string_view>
#include <vector>

#include "cli/command_line.hpp"
#include "flow/program.hpp"
#include "process/exit_status.hpp"
#include "terminal/browser_backend.hpp"

// The page's standard streams (the module's print and printErr) take every
// write at once, so a wait for room on them is over at once. The C library
// of the WebAssembly build has no ppoll(), which the POSIX streams wait with.
extern "C" int ppoll(struct pollfd* fds, nfds_t count, const struct timespec*, const sigset_t*) {
    for (nfds_t i = 0; i < count; ++i) fds[i].revents = fds[i].events;
    return static_cast<int>(count);
}

// Runs the command line on `words` (the arguments, each ended by a NUL,
// `length` bytes in all) as `wwlocator WORDS...` would and gives its exit
// status. What it prints goes to the module's print (standard output) and
// printErr (standard error), a line at a time.
extern "C" EMSCRIPTEN_KEEPALIVE int wwl_command_line(const char* words, int length) {
    std::vector<std::string_view> args;
    const std::string_view all(words, static_cast<std::size_t>(length));
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = all.find('\0', at);
        const std::size_t stop = end == std::string_view::npos ? all.size() : end;
        args.push_back(all.substr(at, stop - at));
        at = stop + 1;
    }
    if (args.empty())
        return wwl::kExitUsage;
    return wwl::run_command_line(args.data(), static_cast<int>(args.size()),
                                 wwl::StandardStreams{});
}

int main() {
    std::unique_ptr<wwl::Backend> backend = wwl::make_browser_backend();

    // Large enough to live on the heap: the whole screen model among it.
    auto program = std::make_unique<wwl::Program>();
    program->console.backend = backend.get();
    const int status = wwl::run_program(*program);
    backend.reset();
    program.reset();
    wwl::report_exit_to_page(status);
    return status;
}
