// How the program stops: a break request, a fatal error, and the stop
// sequence that both end with.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>

#include "console/console.hpp"

namespace wwl {

namespace {

constexpr std::string_view kPressAKey = "Premere un tasto per tornare al sistema";
constexpr std::string_view kInterrupted = "*Interruzione*";

// The module of a failing call: the name of its source file, without folders
// and extension, in capitals, padded with blanks to 8 characters.
std::string module_name(std::string_view path) {
    const auto slash = path.find_last_of('/');
    if (slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    path = path.substr(0, path.find('.'));
    std::string name;
    for (char c : path.substr(0, 8))
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    name.resize(8, ' ');
    return name;
}

// A stable segment for a source file, so that one address names one place in the program.
std::uint16_t segment_of(std::string_view path) {
    std::uint32_t hash = 2166136261u;
    for (char c : path) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<std::uint16_t>(hash ^ (hash >> 16));
}

void stop_sequence(Console& console, Ending ending) {
    make_line_end(console);
    print_text(console, kPressAKey);
    console.backend->pause_briefly(console.screen);
    console.backend->discard_pending_keys();
    console.backend->read_key(console.screen);  // any key, end of input too; not shown
    make_line_end(console);
    console.ending = ending;
    console.backend->finish(console.screen);
}

}  // namespace

std::string location_text(Location where) {
    char address[16];
    std::snprintf(address, sizeof address, "%04X:%04X", segment_of(where.file),
                  static_cast<unsigned>(where.line & 0xFFFF));
    return " nel riga " + std::to_string(where.line) + " del modulo " + module_name(where.file) +
           " all'indirizzo " + address;
}

void fatal_error(Console& console, std::string_view message, Location where) {
    if (console.stopped())
        return;
    make_line_end(console);
    print_text(console, message);
    write_raw(console, location_text(where));
    make_line_end(console);
    stop_sequence(console, Ending::fatal_error);
}

void break_program(Console& console) {
    if (console.stopped())
        return;
    console.backend->discard_pending_keys();
    write_raw(console, kInterrupted);
    stop_sequence(console, Ending::break_request);
}

bool check_break(Console& console) {
    if (console.stopped())
        return true;
    if (console.backend->take_break_request())
        break_program(console);
    return console.stopped();
}

}  // namespace wwl
