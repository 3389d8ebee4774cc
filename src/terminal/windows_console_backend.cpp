#include "terminal/windows_console_backend.hpp"

#include <cstdlib>
#include <string>

namespace wwl {

namespace {

constexpr std::chrono::milliseconds kPause{500};

RenderOptions console_options() {
    // The exact RGB of the PC palette: the console's own 16 colours are
    // another scheme.
    RenderOptions options;
    options.truecolor = true;
    return options;
}

}  // namespace

ConsoleBackend::ConsoleBackend(std::unique_ptr<ConsoleDevice> device)
    : device_(std::move(device)), modes_(*device_), renderer_(console_options(), {}) {}

ConsoleBackend::~ConsoleBackend() {
    give_back();
}

bool ConsoleBackend::start() {
    if (!modes_.take_over())
        return false;
    device_->taken(modes_.saved());
    renderer_.resize(query_size());
    // Autowrap off: writing column 80 never scrolls.
    device_->write("\x1b[?7l");
    renderer_.redraw();
    taken_ = true;
    return true;
}

// The one way of giving the console back: the cursor below the screen so
// the shell's prompt comes after it, the escape sequences undone, then the
// console's own modes.
void ConsoleBackend::give_back() {
    if (!taken_)
        return;
    taken_ = false;
    std::string out = renderer_.leave();
    out += kConsoleUndo;
    device_->write(out);
    modes_.give_back();
    device_->given_back();
}

Key ConsoleBackend::read_key(const Screen& screen) {
    screen_ = &screen;
    for (;;) {
        if (device_->closing())
            end_by_close();
        if (device_->break_pending())
            return key(KeyCode::break_request);
        if (!keys_.empty()) {
            // Keys already typed are read before the screen is drawn again,
            // so a paste costs one update, not one per character.
            const Key k = keys_.front();
            keys_.pop_front();
            return k;
        }
        if (at_end_)
            return key(KeyCode::end_of_input);
        present();
        wait_for_input();
    }
}

// What waits is read rather than dropped, so that a size change among the
// typed keys still counts.
void ConsoleBackend::discard_pending_keys() {
    read_records();
    keys_.clear();
}

// The stop sequence's pause: its text is shown first; a close is still acted
// on, typed keys wait (the stop sequence discards them next).
void ConsoleBackend::pause_briefly(const Screen& screen) {
    screen_ = &screen;
    present();
    const auto until = std::chrono::steady_clock::now() + kPause;
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        device_->wait(left);
        if (device_->closing())
            end_by_close();
        present();
    }
}

void ConsoleBackend::finish(const Screen& screen) {
    screen_ = &screen;
    present();
    give_back();
}

void ConsoleBackend::end_by_close() {
    present();
    give_back();
    device_->exit_process(kConsoleClosedStatus);
    std::abort();  // not reached: the device ends the process
}

void ConsoleBackend::present() {
    std::string out;
    if (screen_)
        out = renderer_.update(*screen_);
    if (bell_) {
        out += '\a';
        bell_ = false;
    }
    if (!out.empty())
        device_->write(out);
}

void ConsoleBackend::wait_for_input() {
    switch (device_->wait(std::nullopt)) {
        case ConsoleDevice::Ready::input:
            read_records();
            return;
        case ConsoleDevice::Ready::failed:
            at_end_ = true;
            return;
        case ConsoleDevice::Ready::woken:
        case ConsoleDevice::Ready::timed_out:
            return;
    }
}

void ConsoleBackend::read_records() {
    std::vector<ConsoleRecord> records;
    if (!device_->read_records(records)) {
        at_end_ = true;
        return;
    }
    for (const ConsoleRecord& r : records) {
        if (r.kind == ConsoleRecord::Kind::key) {
            const std::vector<Key> keys = keys_of_key_event(r.key);
            keys_.insert(keys_.end(), keys.begin(), keys.end());
        } else if (r.kind == ConsoleRecord::Kind::size_changed) {
            renderer_.resize(query_size());
        }
    }
}

TerminalSize ConsoleBackend::query_size() {
    // Unknown: 80x24, the least that is needed.
    return device_->window_size().value_or(TerminalSize{});
}

}  // namespace wwl
