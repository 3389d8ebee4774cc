// A tmux server of the test's own, running the program in a window of a
// chosen size: keys are typed with send-keys and the screen read back with
// capture-pane, colours included.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace wwl::test {

bool tmux_available();

// One cell as the terminal shows it, with colours in the PC palette
// (-1 where the terminal's default colour shows, -2 for a colour outside
// the palette).
struct PaneCell {
    char ch = ' ';
    int foreground = -1;
    int background = -1;
    bool blink = false;
    // capture-pane leaves out the erased cells at the end of a row, colours
    // and all: a cell it did not report is a blank of unknown colour.
    bool reported = false;
};

struct Pane {
    std::vector<std::vector<PaneCell>> rows;
    // The cursor, counted from 1; 0 when not known (a pane that has died).
    int cursor_row = 0;
    int cursor_col = 0;

    int height() const { return static_cast<int>(rows.size()); }
    std::string row_text(int r) const;  // r from 1, trailing blanks kept
    std::string row_trimmed(int r) const;
    const PaneCell& at(int r, int c) const { return rows.at(r - 1).at(c - 1); }
};

// Decodes the output of `capture-pane -p -e` into rows of `width` cells.
Pane parse_capture(const std::string& captured, int width);

// tmux stores the blanks that a program erases (ECH, ED, a scroll) as
// cleared cells, and capture-pane reports a row only up to its last cell
// that holds a character: trailing erased cells come back without their
// colour. In a window wider than the program's 80 columns, TmuxSession
// therefore writes this mark in the window's last column of every row just
// before each capture, straight to the pane's terminal, with the cursor and
// colours saved and restored around it: every cell before it is reported.
inline constexpr char kEdgeMark = '|';

class TmuxSession {
  public:
    // Starts `command` (a shell command line) in a detached window of `width`
    // x `height`, with TERM=xterm-256color, without COLORTERM, and with the
    // NAME=VALUE entries of `environment`. When the command ends, its exit
    // status goes to a file of the session's own and the window stays open
    // with what the command left on it: tmux's own record of a pane's end
    // cannot be relied on, since under load it sometimes never notices that
    // the pane's process has ended.
    TmuxSession(const std::string& command, int width, int height,
                const std::vector<std::string>& environment = {});
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // tmux send-keys arguments: key names ("Enter", "C-c", "Left") or, with
    // literal set, text typed as it is.
    void send_keys(const std::vector<std::string>& keys, bool literal = false);
    void type(const std::string& text) { send_keys({text}, true); }
    // Pastes `bytes` as one burst through a tmux buffer; a line feed arrives
    // as Enter (CR), as a terminal pastes it.
    void paste(const std::string& bytes);
    void resize(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    std::string capture_text();  // plain rows
    Pane capture();              // with colours and the cursor
    // Polls the screen until `ready` holds; false after the timeout.
    bool wait_for(const std::function<bool(const Pane&)>& ready,
                  std::chrono::milliseconds timeout = std::chrono::seconds(20));
    bool wait_for_text(const std::string& text,
                       std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // The exit status of the command once it has ended, or -1.
    int wait_for_exit(std::chrono::milliseconds timeout = std::chrono::seconds(20));

    std::string run_tmux(const std::vector<std::string>& args);

  private:
    bool pane_alive();
    void mark_edge();

    std::string socket_;
    std::string folder_;  // holds the exit status file and the server's socket
    std::string pane_tty_;
    int width_;
    int height_;
};

}  // namespace wwl::test
