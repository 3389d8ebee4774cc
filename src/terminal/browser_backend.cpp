// The browser back end: the only file with the page's calls. Their other
// side is browser_backend.js, linked in as a JavaScript library.
#include "terminal/browser_backend.hpp"

#include <emscripten/emscripten.h>
#include <malloc.h>

#include <string>
#include <utility>

extern "C" {
// Hands bytes to xterm.js.
void wwl_write(const char* data, std::size_t length);
// Yields to the page until typed data is there (1) or `timeout_ms` passed
// (0); a negative timeout waits for as long as it takes.
int wwl_wait_keys(int timeout_ms);
// Takes up to `capacity` typed bytes (UTF-8); returns how many.
std::size_t wwl_read_keys(char* buffer, std::size_t capacity);
// Drops every byte typed and not yet taken.
void wwl_drop_keys();
void wwl_ended(int status);

// For the tests: the heap bytes in use, which stay flat over a long
// session.
EMSCRIPTEN_KEEPALIVE std::size_t wwl_heap_in_use() {
    return mallinfo().uordblks;
}
}

namespace wwl {

namespace {

constexpr unsigned kPauseMilliseconds = 500;
constexpr std::size_t kReadChunk = 256;

void write_to_page(std::string_view bytes) {
    if (!bytes.empty())
        wwl_write(bytes.data(), bytes.size());
}

int milliseconds_until(std::chrono::steady_clock::time_point when) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(when - std::chrono::steady_clock::now());
    return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

}  // namespace

// Autowrap off, so that writing column 80 never scrolls: sent with the
// first update, which clears the terminal and draws everything, so that
// the first screen is one write.
BrowserBackend::BrowserBackend()
    : renderer_(RenderOptions{}, kBrowserTerminal), pending_("\x1b[?7l") {
    renderer_.redraw();
}

Key BrowserBackend::read_key(const Screen& screen) {
    screen_ = &screen;
    for (;;) {
        if (!keys_.empty()) {
            // Keys already typed are read before the screen is drawn again,
            // so a paste costs one update, not one per character.
            const Key k = keys_.front();
            keys_.pop_front();
            return k;
        }
        present();
        wait_for_input();
    }
}

void BrowserBackend::discard_pending_keys() {
    wwl_drop_keys();
    decoder_.reset();
    keys_.clear();
}

// The stop sequence's pause: its text is shown first; keys typed meanwhile
// wait for the stop sequence to discard them.
void BrowserBackend::pause_briefly(const Screen& screen) {
    screen_ = &screen;
    present();
    emscripten_sleep(kPauseMilliseconds);
}

// The last screen stays; the cursor goes below it and its shape back to the
// terminal's own.
void BrowserBackend::finish(const Screen& screen) {
    screen_ = &screen;
    present(Leaving::yes);
}

void BrowserBackend::present(Leaving leaving) {
    std::string out = std::move(pending_);
    pending_.clear();
    if (screen_)
        out += renderer_.update(*screen_);
    if (bell_) {
        out += '\a';
        bell_ = false;
    }
    if (leaving == Leaving::yes)
        out += renderer_.leave() + "\x1b[0 q\x1b[?7h";
    write_to_page(out);
}

void BrowserBackend::wait_for_input() {
    const bool escape_waits = decoder_.waiting_for_escape();
    const int timeout = escape_waits ? milliseconds_until(last_byte_ + kEscapeWait) : -1;
    if (wwl_wait_keys(timeout) == 0) {
        // The whole wait passed with nothing after the Esc.
        queue(decoder_.idle(kEscapeWait));
        return;
    }
    char buffer[kReadChunk];
    const std::size_t n = wwl_read_keys(buffer, sizeof buffer);
    last_byte_ = std::chrono::steady_clock::now();
    queue(decoder_.feed(std::string_view(buffer, n)));
}

void BrowserBackend::queue(const std::vector<Key>& keys) {
    keys_.insert(keys_.end(), keys.begin(), keys.end());
}

std::unique_ptr<Backend> make_browser_backend() {
    return std::make_unique<BrowserBackend>();
}

void report_exit_to_page(int status) {
    wwl_ended(status);
}

}  // namespace wwl
