// The screen side of the console: writing characters, line ends, the fit
// rule, colours and clearing.
#include "console/console.hpp"

#include "console/number_format.hpp"
#include "process/exit_status.hpp"

namespace wwl {

// A program still running, or one whose input ended without a stop, counts as done, just like a
// normal end.
int exit_status(const Console& console) {
    switch (console.ending) {
        case Ending::break_request:
            return kExitBreak;
        case Ending::fatal_error:
            return kExitFailed;
        default:
            return kExitDone;
    }
}

namespace {

// Moves the scrolling rows up by one and blanks the last in the current attribute. The line editor
// compares scroll_count before and after writing to shift its start row, so each scroll must count
// exactly once.
void scroll_up(Screen& s) {
    for (int r = 1; r < kScrollRows; ++r) s.cells[r - 1] = s.cells[r];
    const Cell blank{' ', current_attribute(s)};
    s.cells[kScrollRows - 1].fill(blank);
    ++s.scroll_count;
}

}  // namespace

void make_line_end(Console& console) {
    Screen& s = console.screen;
    s.col = 1;
    if (s.row >= kScrollRows) {
        s.row = kScrollRows;
        scroll_up(s);
    } else {
        ++s.row;
    }
    console.backend->on_line_end();
}

void write_char(Console& console, char ch) {
    Screen& s = console.screen;
    // The wrap is delayed: a character in the last column leaves the cursor one past it, and only
    // the next character starts a new row.
    if (s.col > kColumns)
        make_line_end(console);
    s.at(s.row, s.col) = Cell{ch, current_attribute(s)};
    ++s.col;
    console.backend->on_put(ch);
}

void write_raw(Console& console, std::string_view text) {
    for (char ch : text) write_char(console, ch);
}

void set_text_mode(Console&) {
    // The screen model is always the 80-column colour text screen: selecting
    // it again changes nothing visible.
}

void set_colors(Console& console, std::optional<int> foreground, std::optional<int> background) {
    // Both indexes are checked before either is stored, so a bad background leaves the foreground
    // unchanged too.
    if ((foreground && (*foreground < 0 || *foreground > 31)) ||
        (background && (*background < 0 || *background > 15))) {
        fatal_error(console, kIllegalCall);
        return;
    }
    if (foreground)
        console.screen.foreground = *foreground;
    if (background)
        console.screen.background = *background;
}

void clear_screen(Console& console) {
    Screen& s = console.screen;
    // The blanks take the colours in force, so a new background must be set before clearing if it
    // is to fill the screen.
    const Cell blank{' ', current_attribute(s)};
    for (auto& row : s.cells) row.fill(blank);
    s.row = 1;
    s.col = 1;
    console.backend->on_clear();
}

namespace {

// The fit rule (console.hpp), for an item of `length` characters.
void apply_fit_rule(Console& console, std::size_t length) {
    const Screen& s = console.screen;
    // At column 71 ten columns are left: a text of 10 characters stays, one of 11 moves to the
    // next row. In the line-full position nothing is left, so any non-empty item moves.
    const int left = kColumns - (s.col - 1);
    if (s.col != 1 && static_cast<std::size_t>(left < 0 ? 0 : left) < length) {
        make_line_end(console);
    }
}

}  // namespace

void print_text(Console& console, std::string_view text, LineEnd line_end) {
    apply_fit_rule(console, text.size());
    write_raw(console, text);
    if (line_end == LineEnd::end)
        make_line_end(console);
}

void print_number(Console& console, float value, LineEnd line_end) {
    print_text(console, format_number(value), line_end);
}

void end_program(Console& console) {
    console.ending = Ending::normal;
    console.backend->finish(console.screen);
}

}  // namespace wwl
