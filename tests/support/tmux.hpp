// A tmux server of the test's own, running the program in a window of a
// chosen size: keys are typed with send-keys and the screen read back with
// capture-pane, colours included.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace wwl::test {

bool tmux_available();

// One cell as the terminal shows it, with colours in the PC palette
// (-1 where the terminal's default colour shows).
struct PaneCell {
    char ch = ' ';
    int foreground = -1;
    int background = -1;
    bool blink = false;
};

struct Pane {
    std::vector<std::vector<PaneCell>> rows;
    std::string row_text(int r) const;      // r from 1, trailing blanks kept
    std::string row_trimmed(int r) const;
    const PaneCell& at(int r, int c) const { return rows[r - 1][c - 1]; }
};

// Decodes the output of `capture-pane -p -e` into cells.
Pane parse_capture(const std::string& captured, int width);

class TmuxSession {
public:
    // Starts `command` in a detached session of `width` x `height`.
    TmuxSession(const std::string& command, int width, int height,
                const std::vector<std::string>& environment = {});
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // tmux send-keys arguments: key names ("Enter", "C-c", "Left") or, with
    // literal set, text typed as it is.
    void send_keys(const std::vector<std::string>& keys, bool literal = false);
    void type(const std::string& text) { send_keys({text}, true); }
    void resize(int width, int height);

    std::string capture_text();  // plain rows
    Pane capture();              // with colours
    // Polls the screen until `ready` holds; false after the timeout.
    bool wait_for(const std::function<bool(const Pane&)>& ready,
                  std::chrono::milliseconds timeout = std::chrono::seconds(20));
    bool wait_for_text(const std::string& text,
                       std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // The exit status of the program once its pane has died, or -1.
    int wait_for_exit(std::chrono::milliseconds timeout = std::chrono::seconds(20));

    std::string run_tmux(const std::vector<std::string>& args);

private:
    std::string socket_;
    int width_;
};

}  // namespace wwl::test
