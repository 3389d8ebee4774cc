// The real terminal: raw mode, the screen model drawn by the renderer at the
// top left of the terminal's normal screen, and the keys read through the
// key decoder. The terminal is given back as it was on every way out.
#pragma once

#include <memory>
#include <string_view>

#include "terminal/drawing_backend.hpp"
#include "terminal/platform_io.hpp"

namespace wwl {

class TerminalBackend : public DrawingBackend {
  public:
    // `link` holds the terminal's own modes, which every way out restores.
    TerminalBackend(TerminalLinkPtr link, RenderOptions options);
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    bool take_break_request() override;

    // Takes the terminal: raw mode, autowrap off, once the program is in
    // the foreground. 0, or the error number when the terminal refuses raw
    // mode (its modes are then as they were).
    int take_over();

  private:
    void act_on_events() override;
    bool break_pending() override { return break_signalled(); }
    Wait wait_for_input(std::optional<std::chrono::milliseconds> timeout, int watched) override;
    void read_input() override;
    void wait_quietly(std::chrono::milliseconds left) override;
    void write(std::string_view bytes, Output what) override;
    void release() override { leave_raw_mode(*link_); }
    void drop_typed_input() override { discard_typed_input(*link_); }

    [[noreturn]] void end_by_signal(int signal_number);
    // Ends the run at once: what the terminal has not taken of an update is
    // forgotten, the terminal is given back without waiting, and `error`
    // (when not 0) is told on the standard error.
    [[noreturn]] void end_now(int status, std::string_view what, int error);
    void suspend();
    void take_back();
    void send(std::string_view bytes);
    void wait_for_room();

    TerminalLinkPtr link_;
    // The update on its way to the terminal, and how much of it went out.
    bool sending_update_ = false;
    std::size_t update_sent_ = 0;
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
std::unique_ptr<TerminalBackend> make_terminal_backend(int in_fd, int out_fd);

}  // namespace wwl
