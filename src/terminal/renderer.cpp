// The renderer: a diff of the screen model against what the terminal shows,
// with the cheapest cursor moves, colours set only when they change, and
// the terminal's own scrolling for rows that moved up.
#include "terminal/renderer.hpp"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace wwl {

namespace {

// The PC palette in ANSI order: PC 1 is blue, ANSI 1 is red.
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::uint32_t kPcRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The RGB of a 256-colour terminal's fixed colours from 16 on: the 6x6x6
// cube, then 24 greys.
constexpr std::uint32_t fixed_colour_rgb(int index) {
    if (index >= 232) {
        const std::uint32_t grey = 8 + 10 * static_cast<std::uint32_t>(index - 232);
        return grey << 16 | grey << 8 | grey;
    }
    constexpr std::uint32_t kLevels[6] = {0, 95, 135, 175, 215, 255};
    const int cube = index - 16;
    return kLevels[cube / 36] << 16 | kLevels[cube / 6 % 6] << 8 | kLevels[cube % 6];
}

constexpr std::uint32_t squared_distance(std::uint32_t a, std::uint32_t b) {
    std::uint32_t sum = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        sum += static_cast<std::uint32_t>(d * d);
    }
    return sum;
}

// Colours 0 to 15 are left out: terminals let users change them.
constexpr int nearest_fixed_colour(std::uint32_t rgb) {
    int best = 16;
    for (int index = 17; index < 256; ++index)
        if (squared_distance(fixed_colour_rgb(index), rgb) <
            squared_distance(fixed_colour_rgb(best), rgb))
            best = index;
    return best;
}

constexpr Attribute kBackgroundBits = 0x70;
// A front-buffer cell whose content on the terminal is not known: it never
// looks like any cell of the model (those hold printable characters).
constexpr char kUnknownCell = '\0';
// After a cut: CAN ends whatever control sequence the terminal was in the
// middle of, and the whole screen is the scrolling region again.
constexpr std::string_view kAfterCut = "\x18\x1b[r";

// Longest first; the last one is cut to the width where nothing fits.
constexpr std::string_view kTooSmallForms[] = {
    kWindowTooSmall,
    "Ventana demasiado pequena: se necesitan 80x24",
    "Ventana pequena: se necesitan 80x24",
    "Ventana pequena: 80x24",
    "Ventana 80x24",
    "80x24",
};
// Erasing a run costs its CSI and a cursor move after it; below this many
// changed blanks, writing them is as cheap.
constexpr int kEraseWorth = 8;

// A blank shows only its background: its foreground and blink are invisible.
bool looks_same(const Cell& a, const Cell& b) {
    if (a.ch != b.ch || a.ch == kUnknownCell)
        return false;
    if (a.ch == ' ')
        return background_of(a.attr) == background_of(b.attr);
    return a.attr == b.attr;
}

bool attribute_shows(Attribute sgr, const Cell& cell) {
    return looks_same(Cell{cell.ch, sgr}, cell);
}

// What a cell shows: a byte that is not printable is never written raw.
char printable(char ch) {
    return is_printable(ch) ? ch : '?';
}

// CSI n X, with n left out where 1 is its default.
std::string csi(int n, char final_byte) {
    std::string s = "\x1b[";
    if (n != 1)
        s += std::to_string(n);
    s += final_byte;
    return s;
}

std::string absolute_move(int row, int col) {
    std::string s = "\x1b[";
    if (row != 1 || col != 1)
        s += std::to_string(row);
    if (col != 1)
        s += ';' + std::to_string(col);
    return s + 'H';
}

// The terminal scrolls rows `top` to `bottom` only, and puts the cursor home.
std::string scroll_region(int top, int bottom) {
    return "\x1b[" + std::to_string(top) + ';' + std::to_string(bottom) + 'r';
}
// The whole terminal scrolls again.
constexpr std::string_view kWholeScreenRegion = "\x1b[r";

// The cheapest way along a row from column `from` to column `to`.
std::string horizontal_move(int from, int to) {
    if (to == from)
        return {};
    if (to == 1)
        return "\r";
    if (to == from - 1)
        return "\b";
    std::string best = csi(to, 'G');
    const std::string relative = to > from ? csi(to - from, 'C') : csi(from - to, 'D');
    if (relative.size() < best.size())
        best = relative;
    if (to < from) {
        const std::string from_start = "\r" + csi(to - 1, 'C');
        if (from_start.size() < best.size())
            best = from_start;
    }
    return best;
}

void add_parameter(std::string& params, const std::string& p) {
    if (!params.empty())
        params += ';';
    params += p;
}

std::string rgb_parameter(int base, int pc) {
    const std::uint32_t rgb = kPcRgb[pc];
    return std::to_string(base) + ";2;" + std::to_string((rgb >> 16) & 0xFF) + ';' +
           std::to_string((rgb >> 8) & 0xFF) + ';' + std::to_string(rgb & 0xFF);
}

}  // namespace

RenderOptions colour_options(const char* term, const char* colorterm) {
    RenderOptions options;
    options.truecolor = colorterm != nullptr && (std::strcmp(colorterm, "truecolor") == 0 ||
                                                 std::strcmp(colorterm, "24bit") == 0);
    options.indexed256 =
        !options.truecolor && term != nullptr && std::strstr(term, "256color") != nullptr;
    return options;
}

int indexed256_of_pc(int pc) {
    return nearest_fixed_colour(kPcRgb[pc & 15]);
}

std::string_view window_too_small_text(int columns) {
    const auto width = static_cast<std::size_t>(std::max(columns, 0));
    for (std::string_view form : kTooSmallForms)
        if (form.size() <= width)
            return form;
    return kTooSmallForms[std::size(kTooSmallForms) - 1].substr(0, width);
}

Renderer::Renderer(RenderOptions options, TerminalSize size) : options_(options), size_(size) {
    drawn_.reserve(static_cast<std::size_t>(kRows * kColumns));
}

bool Renderer::fits() const {
    return size_.columns >= kLeastSize.columns && size_.rows >= kLeastSize.rows;
}

// Row 25 only ever holds the blanks of the last clear: it is drawn where
// the terminal has a 25th row and left out where it has not.
int Renderer::rows_drawn() const {
    return std::min(size_.rows, kRows);
}

void Renderer::resize(TerminalSize size) {
    size_ = size;
    too_small_shown_ = false;
    redraw();
}

void Renderer::redraw() {
    front_known_ = false;
    cursor_ = {};
    sgr_known_ = false;
    shape_known_ = false;
}

void Renderer::begin_output(std::string& out) {
    drawn_.clear();
    whole_from_ = 0;
    if (cut_) {
        out += kAfterCut;
        cut_ = false;
    }
}

std::string Renderer::update(const Screen& screen) {
    std::string out;
    begin_output(out);
    if (!fits()) {
        if (!too_small_shown_) {
            out += "\x1b[0m\x1b[H\x1b[2J";
            out += window_too_small_text(size_.columns);
            too_small_shown_ = true;
            redraw();
            whole_from_ = out.size();
        }
        scrolls_drawn_ = screen.scroll_count;
        update_size_ = out.size();
        return out;
    }
    const bool everything = !front_known_;
    if (everything)
        start_full_redraw(out);
    else
        scroll(out, screen);
    whole_from_ = out.size();
    scrolls_drawn_ = screen.scroll_count;
    draw_cells(out, screen, everything);
    front_known_ = true;
    set_shape(out, screen.insert_cursor);
    move_to(out, screen, std::min(screen.row, rows_drawn()), visible_cursor_column(screen));
    // The pen is left in the model's colours, so that the next typed
    // character goes out as that character alone.
    set_attribute(out, current_attribute(screen), false);
    model_row_ = screen.row;
    model_col_ = screen.col;
    update_size_ = out.size();
    return out;
}

void Renderer::sent(std::size_t bytes) {
    if (bytes >= update_size_)
        return;
    cut_ = true;
    cursor_ = {};
    sgr_known_ = false;
    shape_known_ = false;
    if (bytes < whole_from_) {
        // The clear, the scroll or the message did not arrive whole.
        front_known_ = false;
        too_small_shown_ = false;
    } else {
        for (const Drawn& d : drawn_)
            if (d.end > bytes)
                for (int c = d.from; c <= d.to; ++c) front_[d.row - 1][c - 1].ch = kUnknownCell;
    }
    drawn_.clear();
    update_size_ = 0;
}

// The terminal's default colours are none of the PC ones, so every cell is
// drawn, blanks too (erased in their colours). Clearing first removes what
// stands beyond column 80 and row 25.
void Renderer::start_full_redraw(std::string& out) {
    out += "\x1b[0m\x1b[H\x1b[2J";
    sgr_known_ = false;
    cursor_ = {1, 1};
}

// Rows that moved up in the model move up on the terminal too: the region of
// rows 1 to 24 scrolls, so row 25 stays, and only the new rows are drawn.
void Renderer::scroll(std::string& out, const Screen& screen) {
    const std::uint64_t count = screen.scroll_count - scrolls_drawn_;
    if (count == 0 || count >= static_cast<std::uint64_t>(kScrollRows))
        return;
    const int lines = static_cast<int>(count);
    // Scrolled-in rows take the terminal's current background; the model's
    // new bottom row most likely still shows the blanks of its scroll.
    set_attribute(out, screen.at(kScrollRows, kColumns).attr, true);
    const bool region = size_.rows > kScrollRows;
    if (region)
        out += scroll_region(1, kScrollRows);
    out += absolute_move(kScrollRows, 1);
    out.append(static_cast<std::size_t>(lines), '\n');
    if (region) {
        out += kWholeScreenRegion;  // the cursor goes home
        cursor_ = {};
    } else {
        cursor_ = {kScrollRows, 1};
    }
    for (int r = 0; r + lines < kScrollRows; ++r) front_[r] = front_[r + lines];
    for (int r = kScrollRows - lines; r < kScrollRows; ++r) front_[r].fill(Cell{' ', sgr_});
}

void Renderer::draw_cells(std::string& out, const Screen& screen, bool everything) {
    for (int r = 1; r <= rows_drawn(); ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            const Cell& want = screen.at(r, c);
            if (!everything && looks_same(front_[r - 1][c - 1], want))
                continue;
            if (want.ch == ' ') {
                const int last = erasable_run(screen, r, c, everything);
                if (last > 0) {
                    erase(out, screen, r, c, last);
                    c = last;
                    continue;
                }
            }
            move_to(out, screen, r, c);
            put(out, want);
        }
    }
}

// The last column of the run of blanks that starts at (row, col), when
// erasing it is cheaper than writing its changed cells; 0 otherwise.
int Renderer::erasable_run(const Screen& screen, int row, int col, bool everything) const {
    const Cell& first = screen.at(row, col);
    int last = col;
    int changed = 0;
    for (int c = col; c <= kColumns && looks_same(screen.at(row, c), first); ++c) {
        last = c;
        if (everything || !looks_same(front_[row - 1][c - 1], first))
            ++changed;
    }
    return changed >= kEraseWorth ? last : 0;
}

// ECH blanks cells in the current background without moving the cursor,
// and, unlike erasing to the end of the line, never beyond column 80.
void Renderer::erase(std::string& out, const Screen& screen, int row, int from, int to) {
    move_to(out, screen, row, from);
    set_attribute(out, screen.at(row, from).attr, true);
    out += csi(to - from + 1, 'X');
    for (int c = from; c <= to; ++c) front_[row - 1][c - 1] = Cell{' ', sgr_};
    drawn_.push_back(Drawn{out.size(), row, from, to});
}

// An underline cursor as on the PC, a block while insert is on; the
// terminal's own shape comes back when the program ends.
void Renderer::set_shape(std::string& out, bool insert) {
    if (shape_known_ && insert_shape_ == insert)
        return;
    out += insert ? "\x1b[1 q" : "\x1b[3 q";
    shape_known_ = true;
    insert_shape_ = insert;
}

void Renderer::move_to(std::string& out, const Screen& screen, int row, int col) {
    if (cursor_.row == row && cursor_.col == col)
        return;
    if (cursor_.row == 0) {
        out += absolute_move(row, col);
        cursor_ = {row, col};
        return;
    }
    // A short gap of cells the terminal already shows in the current colours
    // is cheaper to write again than to move over.
    if (cursor_.row == row && col > cursor_.col && col - cursor_.col <= 3 &&
        can_fill(screen, row, cursor_.col, col - 1)) {
        while (cursor_.col < col) put(out, screen.at(row, cursor_.col));
        return;
    }
    std::string best = absolute_move(row, col);
    std::string vertical;
    // LF, with OPOST off, only moves down; it scrolls on the last row alone.
    if (row == cursor_.row + 1 && cursor_.row < size_.rows)
        vertical = "\n";
    else if (row == cursor_.row - 1)
        vertical = "\x1b[A";
    if (row == cursor_.row || !vertical.empty()) {
        const std::string relative = vertical + horizontal_move(cursor_.col, col);
        if (relative.size() < best.size())
            best = relative;
    }
    out += best;
    cursor_ = {row, col};
}

bool Renderer::can_fill(const Screen& screen, int row, int from, int to) const {
    if (!sgr_known_)
        return false;
    for (int c = from; c <= to; ++c)
        if (!attribute_shows(sgr_, screen.at(row, c)) ||
            !looks_same(front_[row - 1][c - 1], screen.at(row, c)))
            return false;
    return true;
}

void Renderer::set_attribute(std::string& out, Attribute want, bool blank) {
    if (sgr_known_ && (blank ? background_of(sgr_) == background_of(want) : sgr_ == want))
        return;
    const auto foreground = [&](int pc) {
        if (options_.truecolor)
            return rgb_parameter(38, pc);
        if (options_.indexed256)
            return "38;5;" + std::to_string(indexed256_of_pc(pc));
        return std::to_string((pc < 8 ? 30 : 90) + kAnsiOfPc[pc & 7]);
    };
    const auto background = [&](int pc) {
        if (options_.truecolor)
            return rgb_parameter(48, pc);
        if (options_.indexed256)
            return "48;5;" + std::to_string(indexed256_of_pc(pc));
        return std::to_string(40 + kAnsiOfPc[pc]);
    };
    std::string params;
    Attribute next = want;
    if (!sgr_known_) {
        // From the terminal's unknown state: reset, then all three parts.
        params = "0";
        add_parameter(params, foreground(foreground_of(want)));
        add_parameter(params, background(background_of(want)));
        if (blinks(want))
            add_parameter(params, "5");
    } else if (blank) {
        next = static_cast<Attribute>((sgr_ & ~kBackgroundBits) | (want & kBackgroundBits));
        add_parameter(params, background(background_of(want)));
    } else {
        if (foreground_of(sgr_) != foreground_of(want))
            add_parameter(params, foreground(foreground_of(want)));
        if (background_of(sgr_) != background_of(want))
            add_parameter(params, background(background_of(want)));
        if (blinks(sgr_) != blinks(want))
            add_parameter(params, blinks(want) ? "5" : "25");
    }
    out += "\x1b[" + params + "m";
    sgr_ = next;
    sgr_known_ = true;
}

// Writes one cell at the cursor. With autowrap off the cursor stops at the
// terminal's last column instead of wrapping.
void Renderer::put(std::string& out, const Cell& cell) {
    set_attribute(out, cell.attr, cell.ch == ' ');
    const char ch = printable(cell.ch);
    out += ch;
    front_[cursor_.row - 1][cursor_.col - 1] = Cell{ch, sgr_};
    drawn_.push_back(Drawn{out.size(), cursor_.row, cursor_.col, cursor_.col});
    cursor_.col = std::min(cursor_.col + 1, size_.columns);
}

std::string Renderer::leave() {
    std::string out;
    begin_output(out);
    update_size_ = 0;
    out += "\x1b[0m";
    sgr_known_ = false;
    if (!fits() || !front_known_) {
        out += "\r\n";
        cursor_ = {};
        return out;
    }
    // The cursor's row is in use once something stands left of the cursor.
    int last = model_col_ > 1 ? model_row_ : model_row_ - 1;
    for (int r = 1; r <= rows_drawn(); ++r)
        for (const Cell& cell : front_[r - 1])
            if (cell.ch != ' ')
                last = std::max(last, r);
    if (last + 1 <= size_.rows) {
        out += absolute_move(last + 1, 1);
    } else {
        // No row left below: a line feed on the last row scrolls the screen up.
        out += absolute_move(size_.rows, 1) + "\n";
    }
    cursor_ = {};
    return out;
}

}  // namespace wwl
