/*
 * Models a small terminal in memory and checks that the bytes sent to it stay within an accepted
 * set of controls. apply walks the bytes, handing printable ones to put and escape sequences to
 * escape, which passes CSI sequences on to csi and from there to sgr or the erasing methods. All
 * of them work on one grid, cursor, scroll region and current colours, which last from one apply
 * to the next. Unaccepted input is noted through fail, and processing goes on.
 */
#include "support/vt_screen.hpp"

#include <algorithm>

namespace wwl::test {

namespace {

// The numbers of a parameter text "n;m", -1 where one is left out.
std::vector<int> numbers(const std::string& params) {
    // An omitted number is kept apart from a written 0: "5;;7" gives {5, -1, 7}, and "" gives
    // {-1}. There is thus at least one entry, which csi relies on when it reads n[0].
    std::vector<int> n;
    int value = 0;
    bool any = false;
    for (char c : params) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            any = true;
        } else if (c == ';') {
            n.push_back(any ? value : -1);
            value = 0;
            any = false;
        }
    }
    n.push_back(any ? value : -1);
    return n;
}

}  // namespace

VtScreen::VtScreen(int rows, int columns, char before, bool autowrap)
    : rows_(rows),
      columns_(columns),
      bottom_(rows),
      grid_(static_cast<std::size_t>(rows),
            std::vector<Glyph>(static_cast<std::size_t>(columns), Glyph{before})),
      autowrap_(autowrap) {}

bool VtScreen::apply(std::string_view bytes) {
    // Only the error starts afresh; cells, cursor, colours and region carry over, so updates can
    // be applied one after another. A sequence must be whole within one call, as its beginning is
    // not kept for the next.
    error.clear();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        switch (c) {
            case '\x1b':
                i = escape(bytes, i);
                break;
            case '\r':
                col_ = 1;
                break;
            case '\n':
                line_feed();
                break;
            case '\b':
                // A cursor waiting to wrap first counts as in the last column: with 80 columns, 81
                // becomes 79.
                col_ = std::max(1, std::min(col_, columns_) - 1);
                break;
            case '\a':
                ++bells;
                break;
            default:
                // Bytes from 0x7F up fail whether char is signed or not: they are either negative
                // or too large. They take no cell.
                if (c >= 0x20 && c < 0x7F)
                    put(c);
                else
                    fail("control byte " + std::to_string(static_cast<unsigned char>(c)));
                break;
        }
    }
    return error.empty();
}

std::vector<std::string> VtScreen::rows() const {
    std::vector<std::string> shown;
    for (const auto& line : grid_) {
        std::string text;
        for (const Glyph& g : line) text += g.ch;
        // For a blank row npos + 1 is 0, so the text becomes empty.
        text.erase(text.find_last_not_of(' ') + 1);
        shown.push_back(text);
    }
    return shown;
}

void VtScreen::fail(const std::string& why) {
    // Later errors are often consequences of the first, so the first is the one kept.
    if (error.empty())
        error = why;
}

void VtScreen::put(char c) {
    // The wrap is put off until another character comes, so filling the bottom right cell does not
    // scroll by itself.
    if (col_ > columns_) {  // only with autowrap on
        col_ = 1;
        line_feed();
    }
    grid_[row_ - 1][col_ - 1] = Glyph{c, fg_, bg_, blink_};
    if (col_ < columns_ || autowrap_)
        ++col_;
}

void VtScreen::line_feed() {
    if (row_ == bottom_) {
        // Removing first and then inserting at bottom_ - 1 keeps the number of rows and leaves
        // those outside the region in place. The new row takes the current colours through
        // blank().
        grid_.erase(grid_.begin() + (top_ - 1));
        grid_.insert(grid_.begin() + (bottom_ - 1),
                     std::vector<Glyph>(static_cast<std::size_t>(columns_), blank()));
    } else if (row_ < rows_) {
        ++row_;
    }
}

// Returns the index of the sequence's last byte.
std::size_t VtScreen::escape(std::string_view bytes, std::size_t i) {
    if (i + 1 >= bytes.size()) {
        fail("ESC at the end");
        return i;
    }
    const char kind = bytes[i + 1];
    if (kind == '7') {
        // Noted as an error yet still carried out, so that the cells read back remain what a
        // terminal would show.
        fail("ESC 7");
        saved_ = {row_, col_};
        return i + 1;
    }
    if (kind == '8') {
        fail("ESC 8");
        row_ = saved_.first;
        col_ = saved_.second;
        return i + 1;
    }
    if (kind != '[') {
        fail(std::string("ESC ") + kind);
        return i + 1;
    }
    // Parameters and intermediates (as the blank of DECSCUSR), then the final byte.
    std::size_t j = i + 2;
    std::string params;
    while (j < bytes.size() && static_cast<unsigned char>(bytes[j]) >= 0x20 &&
           static_cast<unsigned char>(bytes[j]) <= 0x3F)
        params += bytes[j++];
    // Returning j, here the size of the input, ends the loop in apply.
    if (j >= bytes.size()) {
        fail("unfinished CSI");
        return j;
    }
    csi(params, bytes[j]);
    return j;
}

void VtScreen::csi(const std::string& params, char final_byte) {
    // The blank before q is part of params: "2 q" arrives as "2 " and sets shape 2. A q in any
    // other form falls through and is reported below.
    if (final_byte == 'q' && params.size() == 2 && params[1] == ' ') {
        shape = params[0] - '0';
        return;
    }
    if (!params.empty() && params[0] == '?') {
        // Showing the cursor (?25h) is accepted without effect; hiding it (?25l) is reported, as
        // is any other private mode.
        if (params == "?7" && (final_byte == 'h' || final_byte == 'l'))
            autowrap_ = final_byte == 'h';
        else if (params != "?25" || final_byte != 'h')
            fail("CSI " + params + final_byte);
        return;
    }
    const std::vector<int> n = numbers(params);
    // Both -1 and 0 become 1 for moves and counts.
    const int first = n[0] <= 0 ? 1 : n[0];
    const int second = n.size() > 1 && n[1] > 0 ? n[1] : 1;
    // This list decides only what is reported; the switch below acts either way. A J without a
    // number, for one, is an error and still erases from the cursor on. A new control needs an
    // entry here as well as a case there.
    const bool renderers =
        std::string_view("HACDGXrm").find(final_byte) != std::string_view::npos ||
        (final_byte == 'J' && n[0] == 2);
    if (!renderers)
        fail("CSI " + params + final_byte);
    switch (final_byte) {
        case 'H':
        case 'f':
            row_ = std::clamp(first, 1, rows_);
            col_ = std::clamp(second, 1, columns_);
            break;
        case 'A':
            row_ = std::max(1, row_ - first);
            break;
        case 'B':
            row_ = std::min(rows_, row_ + first);
            break;
        case 'C':
            col_ = std::min(columns_, col_ + first);
            break;
        case 'D':
            col_ = std::max(1, std::min(col_, columns_) - first);
            break;
        case 'G':
            col_ = std::clamp(first, 1, columns_);
            break;
        case 'd':
            row_ = std::clamp(first, 1, rows_);
            break;
        case 'X':
            for (int c = col_; c < col_ + first && c <= columns_; ++c)
                grid_[row_ - 1][c - 1] = blank();
            break;
        case 'K':
            // Turns an omitted mode, -1, into 0, which erases from the cursor to the end.
            erase_in_line(std::max(n[0], 0));
            break;
        case 'J':
            erase_in_display(std::max(n[0], 0));
            break;
        case 'r':
            top_ = first;
            bottom_ = n.size() > 1 && n[1] > 0 ? n[1] : rows_;
            // Setting the region also sends the cursor home, so a position must be set after it,
            // not before.
            row_ = col_ = 1;
            break;
        case 'm':
            sgr(n);
            break;
        default:
            break;
    }
}

void VtScreen::sgr(const std::vector<int>& n) {
    // The codes act from left to right on colours that later characters and blanks take: 0;97;44
    // resets, then sets foreground 15 and background 4. An empty list arrives as {-1} and counts
    // as 0, a reset.
    for (std::size_t i = 0; i < n.size(); ++i) {
        const int p = n[i] < 0 ? 0 : n[i];
        if (p == 0) {
            fg_ = bg_ = -1;
            blink_ = false;
        } else if (p >= 30 && p <= 37) {
            fg_ = p - 30;
        } else if (p >= 90 && p <= 97) {
            fg_ = p - 90 + 8;
        } else if (p >= 40 && p <= 47) {
            bg_ = p - 40;
        } else if (p == 5 || p == 25) {
            blink_ = p == 5;
        } else if ((p == 38 || p == 48) && i + 4 < n.size() && n[i + 1] == 2) {
            // Adding 16 keeps 24-bit colours clear of the palette's 0 to 15: 38;2;0;0;0 gives 16,
            // not palette black, and 38;2;255;128;0 gives 0xFF8000 + 16.
            const int rgb = (n[i + 2] << 16) | (n[i + 3] << 8) | n[i + 4];
            (p == 38 ? fg_ : bg_) = rgb + 16;
            // Skips the 2 and the three components; the loop's own step passes the 38 or 48.
            i += 4;
        } else {
            fail("SGR " + std::to_string(p));
        }
    }
}

void VtScreen::erase_in_line(int mode) {
    // With a wrap pending, col_ is one past the row; limiting it keeps the index in range, and
    // mode 0 then erases the last cell.
    const int from = mode == 0 ? std::min(col_, columns_) : 1;
    const int to = mode == 1 ? std::min(col_, columns_) : columns_;
    for (int c = from; c <= to; ++c) grid_[row_ - 1][c - 1] = blank();
}

void VtScreen::erase_in_display(int mode) {
    if (mode == 2 || mode == 3) {
        for (auto& line : grid_) line.assign(static_cast<std::size_t>(columns_), blank());
        return;
    }
    if (mode == 0) {
        erase_in_line(0);
        for (int r = row_ + 1; r <= rows_; ++r)
            grid_[r - 1].assign(static_cast<std::size_t>(columns_), blank());
    }
}

std::vector<std::string> rows_shown(std::string_view output, int rows, int columns) {
    VtScreen screen(rows, columns);
    // The result of apply is not used: here only the cells count, and unaccepted controls do not
    // stop the reading.
    screen.apply(output);
    return screen.rows();
}

}  // namespace wwl::test
