// What the console model needs of a back end: somewhere to show the screen
// and something to read keys from. The terminal draws the model and decodes
// escape sequences; the transcript writes plain text; tests script the keys;
// the null back end does nothing at all.
#pragma once

#include <string_view>

#include "console/keys.hpp"
#include "console/screen.hpp"

namespace wwl {

class Backend {
  public:
    virtual ~Backend() = default;

    // Streaming events, made by the model as it writes. A back end that only
    // draws the finished screen (the terminal) ignores them.
    virtual void on_put(char /*ch*/) {}
    virtual void on_line_end() {}
    virtual void on_clear() {}
    // A line editor runs between these two; `shown` is the line as the screen
    // shows it when Enter is pressed.
    virtual void on_edit_begin() {}
    virtual void on_edit_end(std::string_view /*shown*/) {}

    // Shows the screen as it stands, then waits for one key.
    virtual Key read_key(const Screen& screen) = 0;
    virtual void beep() {}
    // True once for each break request that arrived from outside the line
    // editor (a SIGINT); cleared by reading it.
    virtual bool take_break_request() { return false; }
    // Drops every key typed but not yet read.
    virtual void discard_pending_keys() {}
    // The short pause of the stop sequence, with the screen as it stands
    // shown first: its prompt may be the first thing the program shows.
    virtual void pause_briefly(const Screen& /*screen*/) {}
    // The program ends: show the last screen and give the terminal back.
    virtual void finish(const Screen& /*screen*/) {}
};

// A back end that shows nothing and has no keyboard: its input has ended
// before the first key. A console that was given no back end of its own
// talks to this one.
class NullBackend final : public Backend {
  public:
    Key read_key(const Screen& /*screen*/) override { return key(KeyCode::end_of_input); }
};

// The one null back end: it holds no state, so every console without a back
// end of its own can share it.
Backend& null_backend();

}  // namespace wwl
