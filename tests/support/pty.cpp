/*
 * Runs a program on a pseudo-terminal of its own, types to it and collects what it writes, then
 * works out which rows that output leaves on the screen. The constructor forks the child on the
 * slave side, while the parent talks through the master. The waiting methods poll and call
 * read_some, which appends to `output`; nothing is read between calls. wait_for searches that text
 * directly, while wait_for_row replays it from the start through a RowsReader, a small terminal
 * model. The exit status is kept once the child has been reaped, and the destructor relies on it.
 */
#include "support/pty.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace wwl::test {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kTimeout = 15s;

}  // namespace

// Compares field by field, since a memcmp of the whole structure could also compare padding bytes;
// the speeds go through their accessors.
bool same_modes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

PtySession::PtySession(const std::string& binary, int rows, int columns,
                       const std::vector<int>& ignored_signals)
    : rows(rows), columns(columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
        return;
    // Taken before the fork, so that no change by the program can already be in `before`.
    tcgetattr(slave_, &before);
    pid_ = fork();
    if (pid_ == 0) {
        // The order matters: only a session leader without a controlling terminal can take one, so
        // setsid comes before TIOCSCTTY.
        setsid();
        ioctl(slave_, TIOCSCTTY, 0);
        dup2(slave_, STDIN_FILENO);
        dup2(slave_, STDOUT_FILENO);
        dup2(slave_, STDERR_FILENO);
        close(master_);
        close(slave_);
        // An ignored signal stays ignored across exec, so the program starts with these already
        // set to SIG_IGN.
        for (int signal_number : ignored_signals) signal(signal_number, SIG_IGN);
        setenv("TERM", "xterm", 1);
        unsetenv("COLORTERM");
        execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves without running the exit handlers or
        // flushing the stdio buffers copied from the test process.
        _exit(127);
    }
    // read_some reads until nothing is left; on a blocking master its last read would hang instead
    // of returning.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtySession::~PtySession() {
    // Once status_ is set the child has been reaped and its pid may belong to another process, so
    // it must not be signalled. Otherwise the child is killed and waited for, which leaves no
    // zombie.
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0)
        close(master_);
    if (slave_ >= 0)
        close(slave_);
}

void PtySession::type(const std::string& bytes) {
    if (write(master_, bytes.data(), bytes.size()) < 0)
        ADD_FAILURE() << "could not type";
}

// Searches all the output from offset `from` on each turn, so a text split between two reads is
// still found, and one that has already come returns at once without reading.
bool PtySession::wait_for(const std::string& text, std::size_t from) {
    const auto deadline = Clock::now() + kTimeout;
    while (output.find(text, from) == std::string::npos) {
        if (Clock::now() > deadline)
            return false;
        read_some(50ms);
    }
    return true;
}

bool PtySession::wait_for_row(int row, const std::string& text) {
    const auto deadline = Clock::now() + kTimeout;
    for (;;) {
        const std::vector<std::string> shown = rows_shown(output, rows, columns);
        // Rows count from 1, and a row outside the screen makes at() throw. rfind with position 0
        // tests for a prefix: the row may go on after `text`. Trailing blanks are already cut from
        // the row, so a `text` ending in a blank does not match.
        if (shown.at(static_cast<std::size_t>(row - 1)).rfind(text, 0) == 0)
            return true;
        if (Clock::now() > deadline)
            return false;
        read_some(50ms);
    }
}

// Returns no value if the program is still running after `within`. A status once found is kept, so
// later calls return it without calling waitpid again.
std::optional<int> PtySession::wait_exit(std::chrono::milliseconds within) {
    const auto deadline = Clock::now() + within;
    while (!status_) {
        int raw = 0;
        // A normal exit gives its own code and a signal gives 128 plus its number: SIGKILL, 9,
        // gives 137. While the child lives, read_some both paces the loop and empties the
        // terminal's buffer, on which the program could otherwise block and never exit.
        if (waitpid(pid_, &raw, WNOHANG) == pid_)
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        else if (Clock::now() > deadline)
            break;
        else
            read_some(20ms);
    }
    // Picks up what the program wrote just before it ended, so that `output` is up to date when
    // the status is returned.
    read_some(0ms);
    return status_;
}

// Types a key about every 200 ms, because one key may come before the program is ready to read it
// or may not be the last it asks for.
std::optional<int> PtySession::press_keys_until_exit() {
    const auto deadline = Clock::now() + kTimeout;
    while (Clock::now() < deadline) {
        type("x");
        if (auto status = wait_exit(200ms))
            return status;
    }
    return std::nullopt;
}

void PtySession::resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    // When the size really changes, the kernel sends SIGWINCH to the terminal's foreground process
    // group, which is how the program learns of it.
    ioctl(master_, TIOCSWINSZ, &size);
}

termios PtySession::modes_now() const {
    termios now{};
    // Works after the program has ended too, because the parent keeps its own slave descriptor
    // open.
    tcgetattr(slave_, &now);
    return now;
}

void PtySession::read_some(std::chrono::milliseconds wait) {
    pollfd fd{master_, POLLIN, 0};
    // Waits at most `wait` for the first byte; a timeout or an interrupted poll adds nothing, and
    // the callers simply try again.
    if (poll(&fd, 1, static_cast<int>(wait.count())) <= 0)
        return;
    char buffer[4096];
    for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
}

// ---- Reading the rows --------------------------------------------------------

namespace {

// Cursor and region positions count from 1. cells_ keeps rows_ strings of columns_ characters
// throughout: scrolling removes and adds one row, and erasing writes blanks rather than shortening
// a row.
class RowsReader {
  public:
    RowsReader(int rows, int columns)
        : rows_(rows),
          columns_(columns),
          bottom_(rows),
          cells_(static_cast<std::size_t>(rows),
                 std::string(static_cast<std::size_t>(columns), ' ')) {}

    void feed(std::string_view out) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            const char c = out[i];
            // escape returns the index of the last byte it used, and the loop's ++i then steps
            // past it.
            if (c == '\x1b')
                i = escape(out, i);
            else
                control_or_char(c);
        }
    }

    std::vector<std::string> rows() const {
        std::vector<std::string> shown = cells_;
        // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
        // erased to an empty string.
        for (std::string& row : shown) row.erase(row.find_last_not_of(' ') + 1);
        return shown;
    }

  private:
    void control_or_char(char c) {
        switch (c) {
            case '\r':
                col_ = 1;
                return;
            case '\n':
                line_feed();
                return;
            case '\b':
                col_ = std::max(1, col_ - 1);
                return;
            default:
                break;
        }
        // Other control bytes and everything from 0x7F up are skipped without taking a cell or
        // moving the cursor.
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            return;
        if (col_ > columns_) {  // only with autowrap on
            col_ = 1;
            line_feed();
        }
        cell(row_, col_) = c;
        // With 80 columns and autowrap on, a character in column 80 leaves col_ at 81, and the
        // line changes only when the next one comes. With autowrap off col_ stays at 80 and the
        // next character overwrites that cell.
        if (col_ < columns_ || autowrap_)
            ++col_;
    }

    void line_feed() {
        // Only the region scrolls. With rows 2 to 5 as the region, index 1 is removed, old rows 3
        // to 5 move up, and a blank row goes in at index 4, just before the old row 6. The column
        // is kept.
        if (row_ == bottom_) {
            cells_.erase(cells_.begin() + (top_ - 1));
            cells_.insert(cells_.begin() + (bottom_ - 1),
                          std::string(static_cast<std::size_t>(columns_), ' '));
        } else if (row_ < rows_) {
            ++row_;
        }
    }

    // Returns the index of the sequence's last byte.
    std::size_t escape(std::string_view out, std::size_t i) {
        if (i + 1 >= out.size())
            return i;
        const char kind = out[i + 1];
        if (kind == '7') {
            saved_ = {row_, col_};
            return i + 1;
        }
        if (kind == '8') {
            row_ = saved_.first;
            col_ = saved_.second;
            return i + 1;
        }
        if (kind != '[')
            return i + 1;
        std::size_t j = i + 2;
        std::string parameters;
        while (j < out.size() && static_cast<unsigned char>(out[j]) >= 0x20 &&
               static_cast<unsigned char>(out[j]) <= 0x3F)
            parameters += out[j++];
        while (j < out.size() && out[j] == ' ') ++j;  // an intermediate, as in DECSCUSR
        // A sequence cut off by the end of the output has no effect; j then equals out.size(),
        // which ends the loop in feed.
        if (j < out.size())
            csi(out[j], parameters);
        return j;
    }

    // An omitted number becomes 0: "5;10" gives {5, 10}, ";7" gives {0, 7} and "" gives {0}. The
    // list thus has at least one entry, and csi can read n[0] unchecked.
    static std::vector<int> numbers(const std::string& parameters) {
        std::vector<int> n;
        int value = 0;
        bool any = false;
        for (char c : parameters) {
            if (c >= '0' && c <= '9') {
                value = value * 10 + (c - '0');
                any = true;
            } else if (c == ';') {
                n.push_back(any ? value : 0);
                value = 0;
                any = false;
            }
        }
        n.push_back(any ? value : 0);
        return n;
    }

    void csi(char final_byte, const std::string& parameters) {
        if (!parameters.empty() && parameters[0] == '?') {
            if (parameters == "?7" && (final_byte == 'h' || final_byte == 'l'))
                autowrap_ = final_byte == 'h';
            return;
        }
        const std::vector<int> n = numbers(parameters);
        // For moves and counts, 0 or an omitted number means 1, so a bare H goes to row 1, column
        // 1. K and J take n[0] as it is, since 0 is a mode of its own there.
        const int first = n[0] == 0 ? 1 : n[0];
        const int second = n.size() > 1 && n[1] != 0 ? n[1] : 1;
        switch (final_byte) {
            case 'H':
            case 'f':
                row_ = std::clamp(first, 1, rows_);
                col_ = std::clamp(second, 1, columns_);
                break;
            case 'A':
                row_ = std::max(1, row_ - first);
                break;
            case 'B':
                row_ = std::min(rows_, row_ + first);
                break;
            case 'C':
                col_ = std::min(columns_, col_ + first);
                break;
            case 'D':
                // A cursor waiting to wrap counts as standing in the last column: from 81 of 80,
                // one step left gives 79.
                col_ = std::max(1, std::min(col_, columns_) - first);
                break;
            case 'G':
                col_ = std::clamp(first, 1, columns_);
                break;
            case 'd':
                row_ = std::clamp(first, 1, rows_);
                break;
            case 'X':
                for (int c = col_; c < col_ + first && c <= columns_; ++c) cell(row_, c) = ' ';
                break;
            case 'K':
                erase_in_line(n[0]);
                break;
            case 'J':
                erase_in_display(n[0]);
                break;
            case 'r':
                top_ = first;
                bottom_ = n.size() > 1 && n[1] != 0 ? n[1] : rows_;
                row_ = col_ = 1;
                break;
            default:
                break;  // colours, the cursor's shape and the like
        }
    }

    void erase_in_line(int mode) {
        const int from = mode == 0 ? col_ : 1;
        const int to = mode == 1 ? col_ : columns_;
        // The second bound matters in mode 1 while a wrap is pending, when `to` is columns_ + 1.
        for (int c = from; c <= to && c <= columns_; ++c) cell(row_, c) = ' ';
    }

    void erase_in_display(int mode) {
        if (mode == 2 || mode == 3) {
            for (std::string& row : cells_) row.assign(static_cast<std::size_t>(columns_), ' ');
            return;
        }
        if (mode == 0) {
            erase_in_line(0);
            for (int r = row_ + 1; r <= rows_; ++r)
                cells_[static_cast<std::size_t>(r - 1)].assign(static_cast<std::size_t>(columns_),
                                                               ' ');
        }
    }

    // Turns positions from 1 into indexes without a bounds check; callers keep r and c on the
    // screen.
    char& cell(int r, int c) {
        return cells_[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
    }

    int rows_;
    int columns_;
    int top_ = 1;
    int bottom_;
    int row_ = 1;
    int col_ = 1;
    bool autowrap_ = true;
    std::pair<int, int> saved_{1, 1};
    std::vector<std::string> cells_;
};

}  // namespace

std::vector<std::string> rows_shown(std::string_view output, int rows, int columns) {
    RowsReader reader(rows, columns);
    reader.feed(output);
    return reader.rows();
}

}  // namespace wwl::test
