// Counting what the program sends down the line: a keyboard that types a
// prepared text and, before each key is read, brings a terminal to the
// screen with the renderer, exactly as the terminal back end does while a
// person types, and keeps the size of every update.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/scripted_backend.hpp"
#include "terminal/renderer.hpp"

namespace wwl::bench {

// One write to the terminal: the bytes that bring it to the screen after
// `after` was applied (nothing for the first screen), and how many rows the
// screen scrolled since the update before.
struct Update {
    std::optional<Key> after;
    std::string bytes;
    std::uint64_t scrolls = 0;
    // For an update that scrolled: what drawing the same screen on a fresh
    // terminal would cost.
    std::size_t redraw_bytes = 0;
};

class MeteredBackend : public ScriptedBackend {
  public:
    explicit MeteredBackend(std::string_view typed, TerminalSize size = {kRows, kColumns});

    Key read_key(const Screen& screen) override;
    void beep() override;
    void on_put(char ch) override;
    void finish(const Screen& screen) override;

    const std::vector<Update>& updates() const { return updates_; }
    // Every character the program wrote to the screen model, echo included.
    std::size_t printed = 0;
    std::size_t printed_non_blank = 0;

  private:
    void record(const Screen& screen);

    TerminalSize size_;
    Renderer renderer_;
    std::vector<Update> updates_;
    std::optional<Key> last_key_;
    std::uint64_t scrolls_seen_ = 0;
    bool bell_ = false;
};

// What a whole session sent, as the figures of `make bench` state it.
struct LineFigures {
    std::size_t updates = 0;
    std::size_t total_bytes = 0;
    std::size_t printed = 0;
    std::size_t printed_non_blank = 0;
    std::size_t typed_characters = 0;
    std::size_t echo_bytes = 0;  // the updates that follow a character key
    std::size_t echo_max = 0;
    std::size_t echo_over_one = 0;  // character keys whose update cost more than the character
    std::uint64_t scrolls = 0;
    std::size_t scroll_update_bytes = 0;  // the updates that scrolled, all their bytes
    std::size_t scroll_updates = 0;
    std::size_t redraw_bytes = 0;  // the same screens drawn from scratch
};

LineFigures figures_of(const MeteredBackend& backend);

// Runs the program from start to end on the keys of `backend`.
void run_session(MeteredBackend& backend);

// A typed key and the update after it, for the tables of the costliest echoes.
std::string describe(const Update& update);

}  // namespace wwl::bench
