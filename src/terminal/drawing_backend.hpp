// What every back end that draws the screen model shares: the renderer, the
// keys typed and not yet read, the bell, the undo of what taking the
// terminal changed, and the loops that read a key, wait for the next event
// of a screen with a loop of its own, hold the stop sequence's pause and
// finish the run. Below it each platform adds only its own calls, as the
// hooks: how to wait, read, write, and give the terminal's modes back.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/renderer.hpp"

namespace wwl {

// What taking the terminal changed, undone after the last screen: autowrap
// back on (start_drawing() turned it off), the colours reset, the cursor's
// shape as the terminal's own (the renderer sets colours and the shape from
// its first update), and the cursor shown (it is never hidden, and shown
// again in any case). give_back() writes it, and so does a platform's crash
// handler.
inline constexpr std::string_view kDrawingUndo = "\x1b[?7h\x1b[0m\x1b[0 q\x1b[?25h";

class DrawingBackend : public Backend {
  public:
    // What next_event() waited for.
    struct Event {
        enum class Kind {
            key,      // `key` was typed (end_of_input: the input has ended)
            tick,     // the timeout passed
            ready,    // the watched descriptor has input
            resized,  // the terminal's size changed: the next update draws everything
            signal,   // a signal came and was acted on (the program continued, say)
        };
        Kind kind = Kind::tick;
        Key key{};
    };
    // No descriptor to watch.
    static constexpr int kNoDescriptor = -1;

    Key read_key(const Screen& screen) final;
    // For a screen with a loop of its own: shows `screen` as it stands, then
    // waits up to `timeout` for the next event, watching the descriptor
    // `watched` too (the Unix terminal's; the Windows console and the
    // browser watch none). All else is as read_key() does it: the signals
    // that end the run end it, Ctrl+Z and a stop from outside give the
    // terminal back until the program continues, a break from outside comes
    // as the break key, and output waits for the terminal while the break
    // key and those signals still end the run.
    Event next_event(const Screen& screen, std::chrono::milliseconds timeout,
                     int watched = kNoDescriptor);
    void beep() final { bell_ = true; }
    void discard_pending_keys() final;
    void pause_briefly(const Screen& screen) final;
    void finish(const Screen& screen) final;

  protected:
    DrawingBackend(RenderOptions options, TerminalSize size);

    // `watched`: the descriptor next_event() watches has input.
    enum class Wait { input, watched, woken, timed_out, ended };
    // An update of the screen, whose bytes may be cut short (see
    // update_cut_short), or anything else.
    enum class Output { update, other };

    // ---- The platform's hooks ------------------------------------------------------

    // Acts on what came from outside since the last look (signals, a window
    // closing); may end the run.
    virtual void act_on_events() = 0;
    // A break request from outside, looked at without taking it.
    virtual bool break_pending() = 0;
    // Waits for input, input on `watched` (kNoDescriptor: none), a wake-up
    // or `timeout` (nothing: however long).
    virtual Wait wait_for_input(std::optional<std::chrono::milliseconds> timeout, int watched) = 0;
    // Reads what waits: bytes go to take_bytes(), keys to queue(), the end
    // of the input to input_ended().
    virtual void read_input() = 0;
    // The pause: waits `left`, or less when something comes.
    virtual void wait_quietly(std::chrono::milliseconds left) = 0;
    virtual void write(std::string_view bytes, Output what) = 0;
    // The terminal's own modes back, after kDrawingUndo is written.
    virtual void release() = 0;
    // Drops what was typed and not yet read by the platform.
    virtual void drop_typed_input() = 0;

    // ---- For the platforms -----------------------------------------------------------

    // The terminal is taken: autowrap goes off with the next update, which
    // clears the terminal and draws everything.
    void start_drawing();
    // The one way of giving the terminal back: the cursor below the screen
    // so the shell's prompt comes after it (the last screen stays visible),
    // then kDrawingUndo, then the terminal's own modes.
    void give_back();
    // The terminal has a new size: the next update draws everything, and
    // next_event() tells of it.
    void resize(TerminalSize size);
    // One write: what the screen model changed, and the bell.
    void present();
    // Only `written` bytes of the last update went out.
    void update_cut_short(std::size_t written);
    void take_bytes(std::string_view bytes);
    void queue(const std::vector<Key>& keys);
    // A lone Esc waiting to be told from a sequence is the Esc key now.
    void end_escape_wait();
    void input_ended();
    // Ctrl+Z arrived among the bytes since the last call.
    bool take_suspend_request() { return decoder_.take_suspend_request(); }

    Renderer renderer_;
    std::deque<Key> keys_;
    bool taken_ = false;
    // A break was asked for: its stop sequence is under way.
    bool break_taken_ = false;
    bool at_end_ = false;

  private:
    // next_event() with a deadline, or none: read_key()'s wait.
    Event wait_event(const Screen& screen,
                     std::optional<std::chrono::steady_clock::time_point> until, int watched);

    KeyDecoder decoder_;
    // The console's screen, which lives as long as the program: shown again
    // after a resize, during the pause, and before the run ends.
    const Screen* screen_ = nullptr;
    std::chrono::steady_clock::time_point last_byte_{};
    // Bytes that go out with the next update, ahead of it.
    std::string before_update_;
    std::size_t ahead_of_update_ = 0;
    bool bell_ = false;
    bool resized_ = false;
};

}  // namespace wwl
