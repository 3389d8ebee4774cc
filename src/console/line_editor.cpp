// One small function per editing key, all called from apply_key's switch.
// Every change is shown at once, from the first changed character on.
#include "console/line_editor.hpp"

#include <cctype>

#include "console/line_input.hpp"

namespace wwl {

namespace {

int line_length(const LineEditor& e) {
    return static_cast<int>(e.line.size());
}

// The screen place of character i; a place after a full row is its line-full
// position, as the cursor stands there after the row's last character.
void place_of(const LineEditor& e, int i, int& row, int& col) {
    const int offset = (e.start_col - 1) + i;
    row = e.start_row + offset / kColumns;
    col = offset % kColumns + 1;
    if (col == 1 && offset > 0 && i == line_length(e)) {
        --row;
        col = kLineFull;
    }
}

void move_cursor_to(Console& console, const LineEditor& e, int i) {
    place_of(e, i, console.screen.row, console.screen.col);
}

// Writes characters from `from` to the end of the line, then blanks over the
// `removed` cells that the line no longer covers, and puts the cursor at the
// edit position. Writing past row 24 scrolls the area, and the line's start
// moves up with it.
void show_from(Console& console, LineEditor& e, int from, int removed = 0) {
    Screen& s = console.screen;
    const auto scrolls_before = s.scroll_count;
    if (from < line_length(e) || removed > 0) {
        // A character at a row's start is reached from the line-full
        // position before it, so that writing it wraps and scrolls as typed
        // text does.
        move_cursor_to(console, e, from);
        if (s.col == 1 && (e.start_col - 1) + from > 0) {
            --s.row;
            s.col = kLineFull;
        }
        for (int i = from; i < line_length(e); ++i)
            write_char(console, e.line[static_cast<std::size_t>(i)]);
        for (int i = 0; i < removed; ++i) write_char(console, ' ');
    }
    e.start_row -= static_cast<int>(s.scroll_count - scrolls_before);
    move_cursor_to(console, e, e.pos);
}

void set_insert(Console& console, LineEditor& e, bool on) {
    e.insert = on;
    console.screen.insert_cursor = on;
}

bool is_word_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

void type_char(Console& console, LineEditor& e, char c) {
    const auto at = static_cast<std::size_t>(e.pos);
    if (!e.insert && e.pos < line_length(e)) {
        e.line[at] = c;
    } else if (line_length(e) >= kMaxLineLength) {
        console.backend->beep();
        return;
    } else {
        e.line.insert(at, 1, c);
    }
    ++e.pos;
    show_from(console, e, e.pos - 1);
}

void delete_at(Console& console, LineEditor& e, int i) {
    if (i < 0 || i >= line_length(e))
        return;
    e.line.erase(static_cast<std::size_t>(i), 1);
    e.pos = i;
    show_from(console, e, i, 1);
}

void backspace(Console& console, LineEditor& e) {
    // At position 0 Backspace takes the character under the cursor.
    delete_at(console, e, e.pos > 0 ? e.pos - 1 : 0);
}

void delete_to_end(Console& console, LineEditor& e) {
    const int removed = line_length(e) - e.pos;
    e.line.resize(static_cast<std::size_t>(e.pos));
    show_from(console, e, e.pos, removed);
}

void clear_line(Console& console, LineEditor& e) {
    e.pos = 0;
    delete_to_end(console, e);
}

void move_to(Console& console, LineEditor& e, int i) {
    e.pos = i;
    show_from(console, e, line_length(e));
}

void move_right(Console& console, LineEditor& e) {
    if (e.pos < line_length(e)) {
        move_to(console, e, e.pos + 1);
    } else {
        type_char(console, e, ' ');  // Right at the end adds a blank
    }
}

int previous_word_start(const LineEditor& e) {
    int i = e.pos;
    while (i > 0 && !is_word_char(e.line[static_cast<std::size_t>(i - 1)])) --i;
    while (i > 0 && is_word_char(e.line[static_cast<std::size_t>(i - 1)])) --i;
    return i;
}

int next_word_start(const LineEditor& e) {
    int i = e.pos;
    const int n = line_length(e);
    while (i < n && is_word_char(e.line[static_cast<std::size_t>(i)])) ++i;
    while (i < n && !is_word_char(e.line[static_cast<std::size_t>(i)])) ++i;
    return i;
}

void tab(Console& console, LineEditor& e) {
    // Blanks typed up to the next edit position that is a multiple of 8.
    const int blanks = 8 - e.pos % 8;
    for (int i = 0; i < blanks; ++i) type_char(console, e, ' ');
}

void beep(Console& console) {
    console.backend->beep();
}

// Keys that turn insert off before they act.
bool ends_insert(KeyCode code) {
    switch (code) {
        case KeyCode::enter:
        case KeyCode::clear_line:
        case KeyCode::delete_to_end:
        case KeyCode::home:
        case KeyCode::end:
        case KeyCode::left:
        case KeyCode::right:
        case KeyCode::word_left:
        case KeyCode::word_right:
            return true;
        default:
            return false;
    }
}

}  // namespace

LineEditor start_line_editor(const Console& console) {
    LineEditor e;
    e.start_row = console.screen.row;
    e.start_col = console.screen.col;
    return e;
}

EditResult apply_key(Console& console, LineEditor& e, Key k) {
    if (ends_insert(k.code))
        set_insert(console, e, false);
    switch (k.code) {
        case KeyCode::character:
            type_char(console, e, k.ch);
            break;
        case KeyCode::enter:
            move_cursor_to(console, e, line_length(e));
            return EditResult::done;
        case KeyCode::backspace:
            backspace(console, e);
            break;
        case KeyCode::del:
            delete_at(console, e, e.pos);
            break;
        case KeyCode::left:
            if (e.pos > 0)
                move_to(console, e, e.pos - 1);
            break;
        case KeyCode::right:
            move_right(console, e);
            break;
        case KeyCode::home:
            move_to(console, e, 0);
            break;
        case KeyCode::end:
            move_to(console, e, line_length(e));
            break;
        case KeyCode::word_left:
            move_to(console, e, previous_word_start(e));
            break;
        case KeyCode::word_right:
            move_to(console, e, next_word_start(e));
            break;
        case KeyCode::delete_to_end:
            delete_to_end(console, e);
            break;
        case KeyCode::clear_line:
            clear_line(console, e);
            break;
        case KeyCode::insert:
            set_insert(console, e, !e.insert);
            break;
        case KeyCode::tab:
            tab(console, e);
            break;
        case KeyCode::break_request:
            return EditResult::break_request;
        case KeyCode::ignored:
            break;
        case KeyCode::beep:
            beep(console);
            break;
        case KeyCode::end_of_file:
            if (e.line.empty())
                return EditResult::end_of_input;
            beep(console);
            break;
        case KeyCode::end_of_input:
            return EditResult::end_of_input;
    }
    return EditResult::editing;
}

}  // namespace wwl
