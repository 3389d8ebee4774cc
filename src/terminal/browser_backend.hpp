// The browser: the program compiled to WebAssembly draws into xterm.js on a
// page. The same renderer and key decoder as the terminal, with the page's
// calls in place of the system's: the renderer's bytes go to xterm.js, and
// the key wait yields to the page until xterm.js reports typed data (or the
// short wait for a lone Esc has passed).
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/renderer.hpp"

namespace wwl {

// The page's terminal: always 80x25.
inline constexpr TerminalSize kBrowserTerminal{kRows, kColumns};

class BrowserBackend : public Backend {
  public:
    BrowserBackend();

    Key read_key(const Screen& screen) override;
    void beep() override { bell_ = true; }
    void discard_pending_keys() override;
    void pause_briefly(const Screen& screen) override;
    void finish(const Screen& screen) override;

  private:
    enum class Leaving { no, yes };
    // One write: the update, the bell, and when leaving the cursor below
    // the last screen with the terminal's own settings back.
    void present(Leaving leaving = Leaving::no);
    void wait_for_input();
    void queue(const std::vector<Key>& keys);

    Renderer renderer_;
    KeyDecoder decoder_;
    std::deque<Key> keys_;
    const Screen* screen_ = nullptr;
    // Bytes that go out before the next update.
    std::string pending_;
    std::chrono::steady_clock::time_point last_byte_{};
    bool bell_ = false;
};

std::unique_ptr<Backend> make_browser_backend();

// Tells the page that the program ended with `status`.
void report_exit_to_page(int status);

}  // namespace wwl
