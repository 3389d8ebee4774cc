#include "terminal/drawing_backend.hpp"

#include <utility>

namespace wwl {

namespace {

constexpr std::chrono::milliseconds kPause{500};

std::chrono::milliseconds time_until(std::chrono::steady_clock::time_point when) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(when - std::chrono::steady_clock::now());
    return left.count() < 0 ? std::chrono::milliseconds(0) : left;
}

}  // namespace

DrawingBackend::DrawingBackend(RenderOptions options, TerminalSize size)
    : renderer_(options, size) {}

Key DrawingBackend::read_key(const Screen& screen) {
    screen_ = &screen;
    for (;;) {
        act_on_events();
        if (break_pending()) {
            break_taken_ = true;
            return key(KeyCode::break_request);
        }
        if (!keys_.empty()) {
            // Keys already typed are read before the screen is drawn again,
            // so a paste costs one update, not one per character.
            const Key k = keys_.front();
            keys_.pop_front();
            if (k == key(KeyCode::break_request))
                break_taken_ = true;
            return k;
        }
        if (at_end_)
            return key(KeyCode::end_of_input);
        present();
        // Keys typed while the terminal was slow to take the update are
        // read before waiting for more.
        if (keys_.empty() && !at_end_)
            wait_and_read();
    }
}

void DrawingBackend::discard_pending_keys() {
    drop_typed_input();
    decoder_.reset();
    keys_.clear();
}

// The stop sequence's pause: its text is shown first; what comes from
// outside is still acted on, typed keys wait (the stop sequence discards
// them next).
void DrawingBackend::pause_briefly(const Screen& screen) {
    screen_ = &screen;
    present();
    const auto until = std::chrono::steady_clock::now() + kPause;
    for (auto left = time_until(until); left.count() > 0; left = time_until(until)) {
        wait_quietly(left);
        act_on_events();
        present();
    }
}

void DrawingBackend::finish(const Screen& screen) {
    screen_ = &screen;
    present();
    give_back();
}

void DrawingBackend::start_drawing() {
    taken_ = true;
    // Autowrap off: writing column 80 never scrolls.
    before_update_ = "\x1b[?7l";
    renderer_.redraw();
}

void DrawingBackend::give_back() {
    if (!taken_)
        return;
    taken_ = false;
    before_update_.clear();
    std::string out = renderer_.leave();
    out += undo();
    write(out, Output::other);
    release();
}

void DrawingBackend::present() {
    std::string out = std::move(before_update_);
    before_update_.clear();
    ahead_of_update_ = out.size();
    if (screen_)
        out += renderer_.update(*screen_);
    if (bell_) {
        out += '\a';
        bell_ = false;
    }
    if (!out.empty())
        write(out, Output::update);
}

void DrawingBackend::update_cut_short(std::size_t written) {
    renderer_.sent(written > ahead_of_update_ ? written - ahead_of_update_ : 0);
}

void DrawingBackend::wait_and_read() {
    const bool escape_waits = decoder_.waiting_for_escape();
    std::optional<std::chrono::milliseconds> timeout;
    if (escape_waits)
        timeout = time_until(last_byte_ + kEscapeWait);
    switch (wait_for_input(timeout)) {
        case Wait::input:
            read_input();
            return;
        case Wait::timed_out:
            // The whole wait passed with nothing after the Esc.
            if (escape_waits)
                end_escape_wait();
            return;
        case Wait::ended:
            input_ended();
            return;
        case Wait::woken:
            return;
    }
}

void DrawingBackend::take_bytes(std::string_view bytes) {
    last_byte_ = std::chrono::steady_clock::now();
    queue(decoder_.feed(bytes));
}

void DrawingBackend::queue(const std::vector<Key>& keys) {
    keys_.insert(keys_.end(), keys.begin(), keys.end());
}

void DrawingBackend::end_escape_wait() {
    queue(decoder_.idle(kEscapeWait));
}

void DrawingBackend::input_ended() {
    // An Esc that was waiting still counts.
    end_escape_wait();
    at_end_ = true;
}

}  // namespace wwl
