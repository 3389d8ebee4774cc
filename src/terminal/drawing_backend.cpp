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
    for (;;) {
        const Event event = wait_event(screen, std::nullopt, kNoDescriptor);
        if (event.kind == Event::Kind::key)
            return event.key;
    }
}

DrawingBackend::Event DrawingBackend::next_event(const Screen& screen,
                                                 std::chrono::milliseconds timeout, int watched) {
    return wait_event(screen, std::chrono::steady_clock::now() + timeout, watched);
}

DrawingBackend::Event DrawingBackend::wait_event(
    const Screen& screen, std::optional<std::chrono::steady_clock::time_point> until, int watched) {
    screen_ = &screen;
    bool woken = false;
    for (;;) {
        act_on_events();
        if (resized_) {
            resized_ = false;
            return Event{Event::Kind::resized};
        }
        if (break_pending()) {
            break_taken_ = true;
            return Event{Event::Kind::key, key(KeyCode::break_request)};
        }
        if (!keys_.empty()) {
            // Keys already typed are read before the screen is drawn again,
            // so a paste costs one update, not one per character.
            const Key k = keys_.front();
            keys_.pop_front();
            if (k == key(KeyCode::break_request))
                break_taken_ = true;
            return Event{Event::Kind::key, k};
        }
        if (at_end_)
            return Event{Event::Kind::key, key(KeyCode::end_of_input)};
        if (woken)
            return Event{Event::Kind::signal};
        present();
        // Keys typed while the terminal was slow to take the update are
        // read before waiting for more.
        if (!keys_.empty() || at_end_)
            continue;
        // The wait ends at the deadline, or sooner when a lone Esc has
        // waited long enough to be the Esc key.
        std::optional<std::chrono::milliseconds> timeout;
        if (until)
            timeout = time_until(*until);
        bool escape_ends_wait = false;
        if (decoder_.waiting_for_escape()) {
            const auto left = time_until(last_byte_ + kEscapeWait);
            escape_ends_wait = !timeout || left <= *timeout;
            if (escape_ends_wait)
                timeout = left;
        }
        switch (wait_for_input(timeout, watched)) {
            case Wait::input:
                read_input();
                break;
            case Wait::watched:
                return Event{Event::Kind::ready};
            case Wait::timed_out:
                // The whole wait passed with nothing after the Esc.
                if (escape_ends_wait)
                    end_escape_wait();
                else if (until)
                    return Event{Event::Kind::tick};
                break;
            case Wait::ended:
                input_ended();
                break;
            case Wait::woken:
                woken = true;  // acted on first, at the top
                break;
        }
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
    out += kDrawingUndo;
    write(out, Output::other);
    release();
}

void DrawingBackend::resize(TerminalSize size) {
    renderer_.resize(size);
    resized_ = true;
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
