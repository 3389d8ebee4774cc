// The browser back end: the only file with the page's calls. Their other
// side is browser_backend.js, linked in as a JavaScript library.
#include "terminal/browser_backend.hpp"

#include <emscripten/emscripten.h>
#include <malloc.h>

#include <string_view>

extern "C" {
// Hands bytes to xterm.js.
void wwl_write(const char* data, std::size_t length);
// Yields to the page until typed data is there (1) or `timeout_ms` passed
// (0); a negative timeout waits for as long as it takes.
int wwl_wait_keys(int timeout_ms);
// Takes up to `capacity` typed bytes (UTF-8), never more than the rest of
// what the terminal reported at once; returns how many.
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

constexpr std::size_t kReadChunk = 256;

}  // namespace

// Autowrap goes off with the first update, which clears the terminal and
// draws everything, so that the first screen is one write.
BrowserBackend::BrowserBackend() : DrawingBackend(RenderOptions{}, kBrowserTerminal) {
    start_drawing();
}

DrawingBackend::Wait BrowserBackend::wait_for_input(
    std::optional<std::chrono::milliseconds> timeout, int /*watched*/) {
    return wwl_wait_keys(timeout ? static_cast<int>(timeout->count()) : -1) != 0 ? Wait::input
                                                                                 : Wait::timed_out;
}

void BrowserBackend::read_input() {
    char buffer[kReadChunk];
    const std::size_t n = wwl_read_keys(buffer, sizeof buffer);
    const std::string_view bytes(buffer, n);
    take_bytes(bytes);
    // xterm.js hands over a key press whole: an Esc reported alone is the
    // Esc key, with no wait for what a terminal's line might still bring.
    if (bytes == "\x1b")
        end_escape_wait();
}

void BrowserBackend::wait_quietly(std::chrono::milliseconds left) {
    emscripten_sleep(static_cast<unsigned>(left.count()));
}

void BrowserBackend::write(std::string_view bytes, Output) {
    wwl_write(bytes.data(), bytes.size());
}

void BrowserBackend::drop_typed_input() {
    wwl_drop_keys();
}

std::unique_ptr<Backend> make_browser_backend() {
    return std::make_unique<BrowserBackend>();
}

void report_exit_to_page(int status) {
    wwl_ended(status);
}

}  // namespace wwl
