// A program that fails at once: it takes the terminal as wwlocator does,
// prints one line, then stops on a fatal error. It shows the message row,
// the stop sequence and the exit status of a failure, which no typed input
// reaches in the program itself. Its first line names the line of the call,
// which the message row must name too.
#include <unistd.h>

#include <memory>
#include <string>

#include "console/console.hpp"
#include "terminal/backend_choice.hpp"

int main() {
    std::unique_ptr<wwl::Backend> backend = wwl::make_backend(STDIN_FILENO, STDOUT_FILENO);

    auto console = std::make_unique<wwl::Console>();
    console->backend = backend.get();
    wwl::set_text_mode(*console);
    wwl::set_colors(*console, 15, 1);
    wwl::clear_screen(*console);

    const wwl::Location where = wwl::Location::here();
    wwl::print_text(*console, "fatal_error from line " + std::to_string(where.line));
    wwl::fatal_error(*console, wwl::kOverflow, where);

    const int status = wwl::exit_status(*console);
    backend.reset();  // gives the terminal back before the process ends
    return status;
}
