// The real terminal: raw mode, the screen model drawn by the renderer at the
// top left of the terminal's normal screen, and the keys read through the
// key decoder. The terminal is given back as it was on every way out.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "console/backend.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/platform_io.hpp"
#include "terminal/renderer.hpp"

namespace wwl {

class TerminalBackend : public Backend {
  public:
    // `link` holds the terminal's own modes, which every way out restores.
    TerminalBackend(TerminalLinkPtr link, RenderOptions options);
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    Key read_key(const Screen& screen) override;
    void beep() override { bell_ = true; }
    bool take_break_request() override;
    void discard_pending_keys() override;
    void pause_briefly(const Screen& screen) override;
    void finish(const Screen& screen) override;

    // Takes the terminal: raw mode, autowrap off. False when the terminal
    // refuses raw mode (its modes are then as they were).
    bool take_over();

  private:
    void give_back();
    void handle_signals();
    [[noreturn]] void end_by_signal(int signal_number);
    // Ends the run at once: what the terminal has not taken of an update is
    // forgotten, the terminal is given back without waiting, and `error`
    // (when not 0) is told on the standard error.
    [[noreturn]] void end_now(int status, std::string_view what, int error);
    void suspend();
    void present();
    void wait_for_input();
    void read_bytes();
    void queue(const std::vector<Key>& keys);
    void send(std::string_view bytes);
    void wait_for_room();

    TerminalLinkPtr link_;
    Renderer renderer_;
    KeyDecoder decoder_;
    std::deque<Key> keys_;
    // The console's screen, which lives as long as the program: shown again
    // after a resize, during the pause, and before a signal ends the run.
    const Screen* screen_ = nullptr;
    std::chrono::steady_clock::time_point last_byte_{};
    // The update on its way to the terminal, and how much of it went out.
    bool sending_update_ = false;
    std::size_t update_sent_ = 0;
    bool bell_ = false;
    // A break was asked for: its stop sequence is under way.
    bool break_taken_ = false;
    bool at_end_ = false;
    bool taken_ = false;
    bool giving_back_ = false;
    bool ending_ = false;
};

// Takes over the terminal on `in_fd` and `out_fd` when both are terminals and
// it takes raw mode; nullptr otherwise (or when a terminal back end already
// exists). COLORTERM "truecolor" or "24bit" selects 24-bit colours, a TERM of
// a 256-colour terminal the nearest of its 256 (colour_options). Destroying the back end
// gives the terminal back if finish() has not; SIGTERM and SIGHUP give it
// back and end the process with exit status 128 + the signal. Output waits
// for the terminal however long; while it waits, those signals and the break
// key still end the run at once. A read or write that fails for good ends it
// with one line on the standard error and exit status 1.
std::unique_ptr<Backend> make_terminal_backend(int in_fd, int out_fd);

}  // namespace wwl
