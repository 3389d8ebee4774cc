// The console model: the screen, its back end and how the program stands.
// Every screen of the program talks to the operator through these
// operations only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/backend.hpp"
#include "console/location.hpp"
#include "console/screen.hpp"

namespace wwl {

// How the program ended, once it has.
enum class Ending {
    running,
    normal,         // end_program: exit status 0
    end_of_input,   // input ended; the flow goes on to the farewell
    break_request,  // "*Interruzione*": exit status 130
    fatal_error,    // exit status 1
};

struct Console {
    Screen screen;
    // Never null: a console that was given no back end shows nothing and
    // reads no key.
    Backend* backend = &null_backend();
    Ending ending = Ending::running;
    // Set by a stop: the flow checks it after every transition.
    bool stopped() const {
        return ending == Ending::normal || ending == Ending::break_request ||
               ending == Ending::fatal_error;
    }
};

int exit_status(const Console& console);

// ---- Screen and printing -------------------------------------------------

// The fit rule: a text or number printed as one item that does not fit on
// the rest of the row starts on the next one, unless the cursor already
// stands in column 1; an item longer than a row then wraps as it is written.

enum class LineEnd { stay, end };

void set_text_mode(Console& console);
// An absent index keeps its value; an index out of range is a fatal error.
void set_colors(Console& console, std::optional<int> foreground, std::optional<int> background);
void clear_screen(Console& console);
// Applies the fit rule to the whole text, writes it, and ends the line when asked.
void print_text(Console& console, std::string_view text, LineEnd line_end = LineEnd::stay);
void print_number(Console& console, float value, LineEnd line_end = LineEnd::stay);
// Ends the program normally: nothing is written, no key awaited.
void end_program(Console& console);

// The two primitives every other writing operation is made of. A character
// is written in the current attribute, wrapping first from the line-full
// position; a line end advances exactly one row, scrolling rows 1 to 24 on
// row 24.
void write_char(Console& console, char ch);
void make_line_end(Console& console);
// Writes characters with no fit rule: prompts, the input marker, echo.
void write_raw(Console& console, std::string_view text);

// ---- Stops -----------------------------------------------------------------

// The stop sequence, how every stop but end_program ends the program: a line
// end, the prompt to press a key, a short pause with the screen as it
// stands, keys typed before it thrown away, one key awaited (the end of the
// input counts as one) and not shown, a line end, and the back end finished.

// A fatal error: its message row with the location of the failing call, then
// the stop sequence. Exit status 1.
void fatal_error(Console& console, std::string_view message, Location where = Location::here());
// Acts on a break request made from outside the line editor, if one came:
// "*Interruzione*" and the stop sequence. True when the program has stopped.
bool check_break(Console& console);
// "*Interruzione*" at the cursor, then the stop sequence. Exit status 130.
void break_program(Console& console);
// The location text of a fatal error, as the message row shows it after the
// message: " nel riga N del modulo NAME     all'indirizzo SSSS:OOOO".
std::string location_text(Location where);

inline constexpr std::string_view kOverflow = "Overflow";
inline constexpr std::string_view kIllegalCall = "Chiamata di funzione non lecita";

}  // namespace wwl
