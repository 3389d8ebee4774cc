// Turns the bytes a terminal sends for its keys into the editor's keys. No
// input or output of its own: the caller feeds the bytes as they arrive and
// says how long the line has been quiet, so it can be tested byte by byte.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.hpp"

namespace wwl {

// Esc and the start of an escape sequence are the same byte; a terminal
// sends a whole sequence at once, so an Esc with nothing after it for this
// long is the Esc key.
inline constexpr std::chrono::milliseconds kEscapeWait{50};

class KeyDecoder {
  public:
    // The keys that these bytes complete. A sequence may be split across
    // calls; its first part waits in the decoder.
    std::vector<Key> feed(std::string_view bytes);
    // Nothing has arrived for `quiet`: an Esc (or ESC O) that waited the
    // whole kEscapeWait is a key of its own.
    std::vector<Key> idle(std::chrono::milliseconds quiet);
    // Ctrl+Z, which is no key of the editor but asks the back end to suspend
    // the program, has arrived since the last call.
    bool take_suspend_request();
    // True while an Esc waits to be told from a sequence: the caller should
    // not block longer than kEscapeWait before calling idle.
    bool waiting_for_escape() const;
    // Forgets a sequence begun but not finished.
    void reset();

  private:
    enum class State {
        ground,
        escape,    // after ESC
        csi,       // after ESC [: parameters up to a final byte
        ss3,       // after ESC O: parameters up to a final byte
        linux_fn,  // after ESC [ [: the Linux console's F1-F5
    };

    void take(unsigned char byte, std::vector<Key>& keys);
    void take_ground(unsigned char byte, std::vector<Key>& keys);
    void take_escape(unsigned char byte, std::vector<Key>& keys);
    void take_sequence(unsigned char byte, std::vector<Key>& keys);
    void finish_sequence(char final_byte, std::vector<Key>& keys);
    void emit(Key k, std::vector<Key>& keys);

    State state_ = State::ground;
    // ESC ESC starts a sequence with Alt held; such a key only beeps.
    bool alt_ = false;
    std::string parameters_;
    // A sequence longer than any key's is swallowed to its final byte.
    bool overlong_ = false;
    // Continuation bytes still due for the UTF-8 character that beeped.
    int utf8_left_ = 0;
    bool suspend_requested_ = false;
};

}  // namespace wwl
