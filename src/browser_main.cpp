// wwlocator in a browser: the same program, drawn by the page's xterm.js.
// Built with Emscripten only; the page tells how it ended.
#include <memory>

#include "flow/program.hpp"
#include "terminal/browser_backend.hpp"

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
