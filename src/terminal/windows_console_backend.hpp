// The Windows console back end: the screen model drawn by the renderer with
// the console's escape sequences, keys read as console key events, and one
// way of giving the console back. The console itself is a ConsoleDevice, so
// that this logic runs without one in the tests; the Win32 device is in
// windows_console.cpp.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "console/backend.hpp"
#include "terminal/renderer.hpp"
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

// Exit status after the console window was closed: as a Unix program that
// a hangup (SIGHUP) ended.
inline constexpr int kConsoleClosedStatus = 129;

// Autowrap back on, colours reset, the cursor's shape and the cursor itself
// as the console's own: what give_back() writes after the last screen.
inline constexpr std::string_view kConsoleUndo = "\x1b[?7h\x1b[0m\x1b[0 q\x1b[?25h";

class ConsoleBackend : public Backend {
  public:
    explicit ConsoleBackend(std::unique_ptr<ConsoleDevice> device);
    ~ConsoleBackend() override;
    ConsoleBackend(const ConsoleBackend&) = delete;
    ConsoleBackend& operator=(const ConsoleBackend&) = delete;

    // Takes the console; false when it refuses the program's modes (an
    // older console without escape sequences), with nothing changed.
    bool start();

    Key read_key(const Screen& screen) override;
    void beep() override { bell_ = true; }
    bool take_break_request() override { return device_->take_break(); }
    void discard_pending_keys() override;
    void pause_briefly(const Screen& screen) override;
    void finish(const Screen& screen) override;

  private:
    void give_back();
    [[noreturn]] void end_by_close();
    void present();
    void wait_for_input();
    void read_records();
    TerminalSize query_size();

    std::unique_ptr<ConsoleDevice> device_;
    ConsoleModeKeeper modes_;
    Renderer renderer_;
    std::deque<Key> keys_;
    // The console's screen, which lives as long as the program: shown again
    // after a resize, during the pause, and before a close ends the run.
    const Screen* screen_ = nullptr;
    bool bell_ = false;
    bool at_end_ = false;
    bool taken_ = false;
};

}  // namespace wwl
