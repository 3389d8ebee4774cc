#include "line_meter.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "flow/program.hpp"

namespace wwl::bench {

MeteredBackend::MeteredBackend(std::string_view typed, TerminalSize size)
    : ScriptedBackend(typed), size_(size), renderer_(RenderOptions{}, size) {}

Key MeteredBackend::read_key(const Screen& screen) {
    record(screen);
    last_key_ = ScriptedBackend::read_key(screen);
    return *last_key_;
}

// The terminal back end rings the bell in the update that follows.
void MeteredBackend::beep() {
    ScriptedBackend::beep();
    bell_ = true;
}

void MeteredBackend::on_put(char ch) {
    ++printed;
    if (ch != ' ')
        ++printed_non_blank;
}

// The last screen, then the bytes that hand the terminal back.
void MeteredBackend::finish(const Screen& screen) {
    record(screen);
    updates_.back().bytes += renderer_.leave();
    ScriptedBackend::finish(screen);
}

void MeteredBackend::record(const Screen& screen) {
    Update u;
    u.after = last_key_;
    u.bytes = renderer_.update(screen);
    if (bell_)
        u.bytes += '\a';
    bell_ = false;
    u.scrolls = screen.scroll_count - scrolls_seen_;
    scrolls_seen_ = screen.scroll_count;
    if (u.scrolls > 0) {
        Renderer fresh(RenderOptions{}, size_);
        u.redraw_bytes = fresh.update(screen).size();
    }
    updates_.push_back(std::move(u));
}

LineFigures figures_of(const MeteredBackend& backend) {
    LineFigures f;
    f.printed = backend.printed;
    f.printed_non_blank = backend.printed_non_blank;
    for (const Update& u : backend.updates()) {
        ++f.updates;
        f.total_bytes += u.bytes.size();
        if (u.after && u.after->code == KeyCode::character) {
            ++f.typed_characters;
            f.echo_bytes += u.bytes.size();
            f.echo_max = std::max(f.echo_max, u.bytes.size());
            if (u.bytes.size() > 1)
                ++f.echo_over_one;
        }
        if (u.scrolls > 0) {
            f.scrolls += u.scrolls;
            ++f.scroll_updates;
            f.scroll_update_bytes += u.bytes.size();
            f.redraw_bytes += u.redraw_bytes;
        }
    }
    return f;
}

void run_session(MeteredBackend& backend) {
    // The whole screen model lives in Program: too large for the stack of a
    // benchmark thread.
    auto program = std::make_unique<Program>();
    program->console.backend = &backend;
    run_program(*program);
}

namespace {

std::string visible(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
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
        else if (byte < 0x20 || byte >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else
            out += c;
    }
    return out;
}

}  // namespace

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
