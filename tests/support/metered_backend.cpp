#include "support/metered_backend.hpp"

#include <memory>

#include "flow/program.hpp"

namespace wwl::test {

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

void MeteredBackend::finish(const Screen& screen) {
    record(screen);
    updates_.back().bytes += renderer_.leave();
    updates_.back().at_finish = true;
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

int run_session(MeteredBackend& backend) {
    // The whole screen model lives in Program: too large for the stack of a
    // benchmark thread.
    auto program = std::make_unique<Program>();
    program->console.backend = &backend;
    return run_program(*program);
}

}  // namespace wwl::test
