/*
 * Sums up what a metered backend recorded while a session ran, and puts a single update into
 * readable words. The figures come from one walk over the updates, in which an update can count as
 * the echo of a typed character, as a scroll, as both or as neither. The description names the key
 * that led to the update and shows its bytes with the control codes spelled out. Nothing is kept
 * between calls.
 */
#include "line_meter.hpp"

#include <algorithm>
#include <cstdio>

namespace wwl::bench {

LineFigures figures_of(const MeteredBackend& backend) {
    LineFigures f;
    f.printed = backend.printed;
    f.printed_non_blank = backend.printed_non_blank;
    for (const Update& u : backend.updates()) {
        ++f.updates;
        f.total_bytes += u.bytes.size();
        // An update with no key before it counts in the totals but not as echo. Echoes of 1, 1 and
        // 9 bytes give echo_bytes 11, echo_max 9 and echo_over_one 1.
        if (u.after && u.after->code == KeyCode::character) {
            ++f.typed_characters;
            f.echo_bytes += u.bytes.size();
            f.echo_max = std::max(f.echo_max, u.bytes.size());
            if (u.bytes.size() > 1)
                ++f.echo_over_one;
        }
        // Rows and updates are counted apart: one update that scrolls three rows adds 3 to scrolls
        // but 1 to scroll_updates.
        if (u.scrolls > 0) {
            f.scrolls += u.scrolls;
            ++f.scroll_updates;
            f.scroll_update_bytes += u.bytes.size();
            f.redraw_bytes += u.redraw_bytes;
        }
    }
    return f;
}

namespace {

std::string visible(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        // Where char is signed, a byte such as 0x9B would widen to a negative int and print as
        // FFFFFF9B; the cast keeps it to two digits.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\x1b')
            out += "\\e";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\b')
            out += "\\b";
        else if (c == '\a')
            out += "\\a";
        else if (!is_printable(c)) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else
            out += c;
    }
    return out;
}

}  // namespace

// The size is that of the raw bytes, before escaping: Enter answered by ESC [ H reads as 3 bytes,
// though four characters are shown.
std::string describe(const Update& update) {
    std::string key = "(start)";
    if (update.after && update.after->code == KeyCode::character)
        key = "'" + std::string(1, update.after->ch) + "'";
    else if (update.after && update.after->code == KeyCode::enter)
        key = "Enter";
    else if (update.after)
        key = "key " + std::to_string(static_cast<int>(update.after->code));
    return key + ": " + std::to_string(update.bytes.size()) + " bytes \"" + visible(update.bytes) +
           "\"";
}

}  // namespace wwl::bench
