// The browser: the program compiled to WebAssembly draws into xterm.js on a
// page. The same renderer and key decoder as the terminal, with the page's
// calls in place of the system's: the renderer's bytes go to xterm.js, and
// the key wait yields to the page until xterm.js reports typed data. Since
// xterm.js reports a key press at once and whole, an Esc reported alone is
// the Esc key without the wait a terminal's line needs.
#pragma once

#include <memory>
#include <string_view>

#include "terminal/drawing_backend.hpp"

namespace wwl {

// The page's terminal: always 80x25.
inline constexpr TerminalSize kBrowserTerminal{kRows, kColumns};

class BrowserBackend : public DrawingBackend {
  public:
    BrowserBackend();

  private:
    void act_on_events() override {}
    bool break_pending() override { return false; }
    // The page watches no descriptor: no screen with one runs on it.
    Wait wait_for_input(std::optional<std::chrono::milliseconds> timeout, int watched) override;
    void read_input() override;
    void wait_quietly(std::chrono::milliseconds left) override;
    void write(std::string_view bytes, Output) override;
    void release() override {}
    void drop_typed_input() override;
};

std::unique_ptr<Backend> make_browser_backend();

// Tells the page that the program ended with `status`.
void report_exit_to_page(int status);

}  // namespace wwl
