// The Windows console back end: the screen model drawn by the renderer with
// the console's escape sequences, keys read as console key events, and one
// way of giving the console back. The console itself is a ConsoleDevice, so
// that this logic runs without one in the tests; the Win32 device is in
// windows_console.cpp.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "terminal/drawing_backend.hpp"
#include "terminal/windows_console_modes.hpp"
#include "terminal/windows_keys.hpp"

namespace wwl {

// One input record of the console.
struct ConsoleRecord {
    enum class Kind { key, size_changed, other };
    Kind kind = Kind::other;
    ConsoleKeyEvent key;  // for Kind::key
};

// What the back end needs of a console besides its modes.
class ConsoleDevice : public ConsoleModeAccess {
  public:
    enum class Ready { input, woken, timed_out, failed };

    // Writes every byte, or as many as the console takes before it is gone.
    virtual void write(std::string_view bytes) = 0;
    // The size of the console's window; nothing when it cannot be told.
    virtual std::optional<TerminalSize> window_size() = 0;
    // Waits for input or for the control handler, at most `timeout`
    // (nothing: as long as it takes).
    virtual Ready wait(std::optional<std::chrono::milliseconds> timeout) = 0;
    // The records waiting, without waiting; false when the input is gone.
    virtual bool read_records(std::vector<ConsoleRecord>& records) = 0;
    // What the control handler noted: a break from outside (Ctrl+C or
    // Ctrl+Break), and the window closing (or the session ending).
    virtual bool break_pending() = 0;
    virtual bool take_break() = 0;
    virtual bool closing() = 0;
    // The console is taken (its own modes are these) and given back: what a
    // crash must undo.
    virtual void taken(const ConsoleModes& saved) = 0;
    virtual void given_back() = 0;
    // Ends the process at once.
    [[noreturn]] virtual void exit_process(int status) = 0;
};

class ConsoleBackend : public DrawingBackend {
  public:
    explicit ConsoleBackend(std::unique_ptr<ConsoleDevice> device);
    ~ConsoleBackend() override;
    ConsoleBackend(const ConsoleBackend&) = delete;
    ConsoleBackend& operator=(const ConsoleBackend&) = delete;

    // Takes the console; false when it refuses the program's modes (an
    // older console without escape sequences), with nothing changed.
    bool start();

    bool take_break_request() override { return device_->take_break(); }

  private:
    void act_on_events() override;
    bool break_pending() override { return device_->break_pending(); }
    // The console watches no descriptor: no screen with one runs on it.
    Wait wait_for_input(std::optional<std::chrono::milliseconds> timeout, int watched) override;
    void read_input() override;
    void wait_quietly(std::chrono::milliseconds left) override;
    void write(std::string_view bytes, Output) override { device_->write(bytes); }
    void release() override;
    // What waits is read rather than dropped, so that a size change among
    // the typed keys still counts.
    void drop_typed_input() override { read_input(); }

    TerminalSize query_size();

    std::unique_ptr<ConsoleDevice> device_;
    ConsoleModeKeeper modes_;
};

}  // namespace wwl
