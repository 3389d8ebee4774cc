// The real terminal: raw mode, the screen model drawn by the renderer at the
// top left of the terminal's normal screen, and the keys read through the
// key decoder. The terminal is given back as it was on every way out.
#pragma once

#include <termios.h>

#include <chrono>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "console/backend.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/renderer.hpp"

namespace wwl {

class TerminalBackend : public Backend {
  public:
    // `saved` is the terminal's own modes, which every way out restores;
    // `wake_fds` the self-pipe that the signal handlers write to.
    TerminalBackend(int in_fd, int out_fd, const termios& saved, const int (&wake_fds)[2],
                    RenderOptions options);
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    Key read_key(const Screen& screen) override;
    void beep() override { bell_ = true; }
    bool take_break_request() override;
    void discard_pending_keys() override;
    void pause_briefly() override;
    void finish(const Screen& screen) override;

  private:
    void take_over();
    void give_back();
    void handle_signals();
    [[noreturn]] void end_by_signal(int signal_number);
    void suspend();
    void present();
    void wait_for_input();
    void read_bytes();
    void queue(const std::vector<Key>& keys);
    void write_all(std::string_view bytes);
    TerminalSize query_size() const;

    int in_fd_;
    int out_fd_;
    termios saved_;
    int wake_read_fd_;
    int wake_write_fd_;
    Renderer renderer_;
    KeyDecoder decoder_;
    std::deque<Key> keys_;
    // The console's screen, which lives as long as the program: shown again
    // after a resize, during the pause, and before a signal ends the run.
    const Screen* screen_ = nullptr;
    std::chrono::steady_clock::time_point last_byte_{};
    bool bell_ = false;
    bool at_end_ = false;
    bool taken_ = false;
};

// Takes over the terminal on `in_fd` and `out_fd` when both are terminals;
// nullptr otherwise (or when a terminal back end already exists). COLORTERM
// "truecolor" or "24bit" selects 24-bit colours. Destroying the back end
// gives the terminal back if finish() has not; SIGTERM and SIGHUP give it
// back and end the process with exit status 128 + the signal.
std::unique_ptr<Backend> make_terminal_backend(int in_fd, int out_fd);

}  // namespace wwl
