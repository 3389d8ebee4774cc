// wwlocator: WW Locator calculator. With no arguments it is the dialog: in a
// terminal it draws its 80x25 colour screen; with its input or output
// redirected it reads typed lines and writes a plain-text transcript. With
// arguments it answers on the command line (--help tells how).
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "cli/command_line.hpp"
#include "cli/station_command.hpp"
#include "flow/program.hpp"
#include "gps/gps_mode.hpp"
#include "gps/gps_options.hpp"
#include "logs/log_command.hpp"
#include "terminal/backend_choice.hpp"

int main(int argc, char** argv) {
    if (argc > 1) {
        const std::vector<std::string_view> args(argv + 1, argv + argc);
        const wwl::StandardStreams streams{STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
        if (wwl::is_log_command(args[0]))
            return wwl::run_log_command(args.data(), static_cast<int>(args.size()), streams);
        if (wwl::is_station_command(args[0]))
            return wwl::run_station_command(args.data(), static_cast<int>(args.size()), streams);
        if (wwl::gps_mode_requested(args.data(), static_cast<int>(args.size())))
            return wwl::run_gps(args.data(), static_cast<int>(args.size()), STDIN_FILENO,
                                STDOUT_FILENO, STDERR_FILENO);
        return wwl::run_command_line(args.data(), static_cast<int>(args.size()), streams);
    }

    std::unique_ptr<wwl::Backend> backend = wwl::make_backend(STDIN_FILENO, STDOUT_FILENO);

    // Large enough to live on the heap: the whole screen model among it.
    auto program = std::make_unique<wwl::Program>();
    program->console.backend = backend.get();
    const int status = wwl::run_program(*program);
    backend.reset();  // gives the terminal back before the process ends
    return status;
}

// The C++ library's own handler of an uncaught exception prints the
// exception's type, demangled, before it aborts: the demangler alone is
// larger than the program. Nothing here throws past main, so a plain
// abort does, and the linker leaves the demangler out. It is defined here,
// in the program's own object, so that it replaces the library's.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
}  // namespace __gnu_cxx
