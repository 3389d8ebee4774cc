// The one metered back end: a keyboard that types a prepared text and,
// before each key is read, brings a terminal to the screen with the
// renderer, exactly as the terminal back end does while a person types,
// and keeps every update. The echo tests and the benchmarks count on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/scripted_backend.hpp"
#include "terminal/renderer.hpp"

namespace wwl::test {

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
    // The last update, made as the program ends: the last screen and the
    // bytes that hand the terminal back.
    bool at_finish = false;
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

// Runs the program from start to end on the keys of `backend`; its exit status.
int run_session(MeteredBackend& backend);

}  // namespace wwl::test
