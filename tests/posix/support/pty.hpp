// A program on a pseudo-terminal made by the test, which holds the master
// side and keeps the slave open too, to read the terminal's modes after the
// program has gone. What the output leaves on the terminal is read with
// VtScreen.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/vt_screen.hpp"

namespace wwl::test {

bool same_modes(const termios& a, const termios& b);

// The program's first screen has come whole once the cursor is put after
// the first menu's prompt, on row 5.
inline constexpr const char* kFirstScreenDrawn = "\x1b[5;37H";

struct PtySetup {
    int rows = 25;
    int columns = 80;
    // The program's side non-blocking, as a parent may leave it.
    bool nonblocking = false;
    // The terminal takes no output from the start, until resume().
    bool stalled = false;
    // The program's standard input open for writing only, or its standard
    // output for reading only: each read, or write, fails for good.
    bool input_unreadable = false;
    bool output_unwritable = false;
    // Ignored when the program starts, as nohup leaves SIGHUP.
    std::vector<int> ignored_signals{};
    // The program's arguments.
    std::vector<std::string> args{};
};

// The program's terminal can be stalled too: its output suspended, as flow
// control does on a slow line, until the test resumes it.
class PtySession {
  public:
    // Starts `binary` on a terminal of `rows` x `columns` with TERM=xterm
    // and no COLORTERM, with `ignored_signals` ignored as nohup leaves SIGHUP.
    explicit PtySession(const std::string& binary, int rows = 25, int columns = 80,
                        const std::vector<int>& ignored_signals = {});
    PtySession(const std::string& binary, const PtySetup& setup);
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    void type(std::string_view bytes);
    // Until the program has read every byte typed.
    bool wait_input_taken();
    // The terminal takes no more output until resume().
    void stall();
    void resume();
    // Until the program, stalled from the start, has tried to write and
    // waits for the terminal to take it: asleep after its first write.
    bool wait_output_blocked();
    // Reads what the program writes until `text` has come after `from`.
    bool wait_for(const std::string& text, std::size_t from = 0);
    // Reads what the program writes until `done` holds of all of it.
    template <typename Done>
    bool wait_until(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!done(output)) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            read_some(std::chrono::milliseconds(20));
        }
        return true;
    }
    // Reads what the program writes until row `row` (from 1) of the terminal
    // it leaves starts with `text`.
    bool wait_for_row(int row, const std::string& text);
    // The exit status (128 + the signal for a killed program), or nothing
    // while it still runs after `within`.
    std::optional<int> wait_exit(std::chrono::milliseconds within);
    // The stop sequence discards what is typed during its pause, so a key is
    // pressed again until the program ends.
    std::optional<int> press_keys_until_exit();
    // The kernel tells the program with SIGWINCH.
    void resize(int rows, int columns);
    termios modes_now() const;
    // The file status flags (O_NONBLOCK among them) that the program shares.
    int flags_now() const;

    static constexpr std::chrono::seconds kPatience{15};
    termios before{};
    int flags_before = 0;
    int rows;
    int columns;
    std::string output;

  private:
    void read_some(std::chrono::milliseconds wait);
    long bytes_read() const;

    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    long read_before_typing_ = -1;  // the program's rchar when type() began; -1: nothing typed
    long typed_ = 0;                // the bytes typed since
    std::optional<int> status_;
};

}  // namespace wwl::test
