// wwlocator: WW Locator calculator. In a terminal it draws its 80x25 colour
// screen; with its input or output redirected it reads typed lines and
// writes a plain-text transcript.
#include <unistd.h>

#include <memory>

#include "flow/program.hpp"
#include "terminal/backend_choice.hpp"

int main() {
    std::unique_ptr<wwl::Backend> backend = wwl::make_backend(STDIN_FILENO, STDOUT_FILENO);

    // Large enough to live on the heap: the whole screen model among it.
    auto program = std::make_unique<wwl::Program>();
    program->console.backend = backend.get();
    const int status = wwl::run_program(*program);
    backend.reset();  // gives the terminal back before the process ends
    return status;
}
