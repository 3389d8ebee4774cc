#include "support/tmux.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "terminal/renderer.hpp"

namespace wwl::test {

namespace {

constexpr int kProgramColumns = 80;

// Runs a program with arguments (no shell) and returns its standard output.
std::string run(const std::vector<std::string>& argv) {
    int out[2];
    if (pipe(out) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        // A test run inside tmux must still talk to its own server only.
        unsetenv("TMUX");
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(out[1]);
    std::string result;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        result.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return result;
}

std::string status_file(const std::string& folder) {
    return folder + "/status";
}

std::string without_line_end(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// The PC palette index of an ANSI colour number 0-7.
constexpr int kPcOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int pc_of_rgb(int r, int g, int b) {
    static constexpr int kPalette[16][3] = {
        {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
        {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
        {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
        {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
    for (int i = 0; i < 16; ++i)
        if (kPalette[i][0] == r && kPalette[i][1] == g && kPalette[i][2] == b)
            return i;
    return -2;
}

// The PC colour that a 256-colour terminal is given as index `n` (16 to
// 255), or -2.
int pc_of_indexed256(int n) {
    for (int pc = 0; pc < 16; ++pc)
        if (indexed256_of_pc(pc) == n)
            return pc;
    return -2;
}

void apply_sgr(const std::vector<int>& codes, PaneCell& pen) {
    if (codes.empty()) {
        pen = PaneCell{};
        return;
    }
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int c = codes[i];
        if (c == 0) {
            pen = PaneCell{};
        } else if (c == 5) {
            pen.blink = true;
        } else if (c == 25) {
            pen.blink = false;
        } else if (c >= 30 && c <= 37) {
            pen.foreground = kPcOfAnsi[c - 30];
        } else if (c >= 90 && c <= 97) {
            pen.foreground = kPcOfAnsi[c - 90] + 8;
        } else if (c == 39) {
            pen.foreground = -1;
        } else if (c >= 40 && c <= 47) {
            pen.background = kPcOfAnsi[c - 40];
        } else if (c >= 100 && c <= 107) {
            pen.background = kPcOfAnsi[c - 100] + 8;
        } else if (c == 49) {
            pen.background = -1;
        } else if ((c == 38 || c == 48) && i + 1 < codes.size()) {
            int value = -2;
            if (codes[i + 1] == 5 && i + 2 < codes.size()) {
                const int n = codes[i + 2];
                value =
                    n < 8 ? kPcOfAnsi[n] : (n < 16 ? kPcOfAnsi[n - 8] + 8 : pc_of_indexed256(n));
                i += 2;
            } else if (codes[i + 1] == 2 && i + 4 < codes.size()) {
                value = pc_of_rgb(codes[i + 2], codes[i + 3], codes[i + 4]);
                i += 4;
            }
            (c == 38 ? pen.foreground : pen.background) = value;
        }
    }
}

// The SGR parameters of an escape sequence that starts at `i`; the index of
// its last byte goes to `end`.
std::vector<int> sgr_codes(const std::string& s, std::size_t i, std::size_t& end, bool& is_sgr) {
    std::size_t j = i + 2;
    std::vector<int> codes;
    int value = 0;
    bool digits = false;
    for (; j < s.size(); ++j) {
        const char d = s[j];
        if (d >= '0' && d <= '9') {
            value = value * 10 + (d - '0');
            digits = true;
        } else if (d == ';' || d == ':') {
            codes.push_back(value);
            value = 0;
            digits = false;
        } else {
            break;
        }
    }
    if (digits || !codes.empty())
        codes.push_back(value);
    is_sgr = j < s.size() && s[j] == 'm';
    end = j;
    return codes;
}

}  // namespace

bool tmux_available() {
    return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

std::string Pane::row_text(int r) const {
    std::string text;
    for (const PaneCell& cell : rows.at(static_cast<std::size_t>(r - 1))) text += cell.ch;
    return text;
}

std::string Pane::row_trimmed(int r) const {
    std::string text = row_text(r);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

Pane parse_capture(const std::string& captured, int width) {
    Pane pane;
    PaneCell pen;
    pen.reported = true;
    std::vector<PaneCell> row;
    auto end_row = [&] {
        row.resize(static_cast<std::size_t>(width), PaneCell{});
        pane.rows.push_back(row);
        row.clear();
    };
    for (std::size_t i = 0; i < captured.size(); ++i) {
        const char c = captured[i];
        if (c == '\x1b' && i + 1 < captured.size() && captured[i + 1] == '[') {
            std::size_t end = i;
            bool is_sgr = false;
            const std::vector<int> codes = sgr_codes(captured, i, end, is_sgr);
            if (is_sgr) {
                apply_sgr(codes, pen);
                pen.reported = true;
            }
            i = end;
        } else if (c == '\n') {
            end_row();
        } else {
            PaneCell cell = pen;
            cell.ch = c;
            row.push_back(cell);
        }
    }
    if (!row.empty())
        end_row();
    return pane;
}

TmuxSession::TmuxSession(const std::string& command, int width, int height,
                         const std::vector<std::string>& environment)
    : width_(width), height_(height) {
    std::string folder = (std::filesystem::temp_directory_path() / "wwl-tmux-XXXXXX").string();
    if (mkdtemp(folder.data()) != nullptr)
        folder_ = folder;
    // The server's socket in the session's folder, which goes with it,
    // rather than in a folder of tmux's own that would stay behind.
    if (!folder_.empty())
        socket_ = folder_ + "/socket";
    // The sleep keeps the window open: a test never takes that long, and the
    // server's end takes the sleep with it.
    const std::string script =
        "(" + command + "); echo $? > '" + status_file(folder_) + "'; exec sleep 600";
    std::vector<std::string> args = {"-f",          "/dev/null",
                                     "new-session", "-d",
                                     "-x",          std::to_string(width),
                                     "-y",          std::to_string(height),
                                     "-s",          "t",
                                     "env",         "-u",
                                     "COLORTERM",   "-u",
                                     "TMUX",        "TERM=xterm-256color"};
    args.insert(args.end(), environment.begin(), environment.end());
    args.insert(args.end(), {"sh", "-c", script, ";", "set-option", "-g", "status", "off", ";",
                             "set-option", "-g", "window-size", "manual"});
    run_tmux(args);
    pane_tty_ = without_line_end(run_tmux({"display-message", "-p", "-t", "t", "#{pane_tty}"}));
}

TmuxSession::~TmuxSession() {
    run_tmux({"kill-server"});
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

std::string TmuxSession::run_tmux(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"tmux", "-S", socket_};
    argv.insert(argv.end(), args.begin(), args.end());
    return run(argv);
}

void TmuxSession::send_keys(const std::vector<std::string>& keys, bool literal) {
    std::vector<std::string> args = {"send-keys", "-t", "t"};
    if (literal)
        args.push_back("-l");
    args.insert(args.end(), keys.begin(), keys.end());
    run_tmux(args);
}

void TmuxSession::paste(const std::string& bytes) {
    run_tmux({"set-buffer", "-b", "wwl", "--", bytes, ";", "paste-buffer", "-d", "-b", "wwl", "-t",
              "t"});
}

void TmuxSession::resize(int width, int height) {
    width_ = width;
    height_ = height;
    run_tmux(
        {"resize-window", "-t", "t", "-x", std::to_string(width), "-y", std::to_string(height)});
}

std::string TmuxSession::capture_text() {
    return run_tmux({"capture-pane", "-p", "-t", "t"});
}

// The mark goes straight to the pane's terminal. A pseudo-terminal's name
// is used again once it is freed, possibly by a window of another test:
// opened first, it cannot be freed while open, so a pane still alive after
// the open is the one that the name was read from.
void TmuxSession::mark_edge() {
    if (width_ <= kProgramColumns || pane_tty_.empty())
        return;
    const int fd = open(pane_tty_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (pane_alive()) {
        std::string bytes =
            "\x1b"
            "7\x1b[0m";
        for (int r = 1; r <= height_; ++r)
            bytes += "\x1b[" + std::to_string(r) + ";" + std::to_string(width_) + "H" + kEdgeMark;
        bytes +=
            "\x1b"
            "8";
        // One write: the terminal takes it whole, never inside one of the
        // program's own writes.
        if (write(fd, bytes.data(), bytes.size()) < 0) {
            // The pane has just gone; the capture shows that.
        }
    }
    close(fd);
}

Pane TmuxSession::capture() {
    mark_edge();
    // One command list, so that the cursor belongs to the captured rows.
    const std::string out =
        run_tmux({"capture-pane", "-p", "-e", "-N", "-t", "t", ";", "display-message", "-p", "-t",
                  "t", "#{cursor_y} #{cursor_x}"});
    const std::string body = without_line_end(out);
    const std::size_t last_line = body.rfind('\n');
    Pane pane =
        parse_capture(last_line == std::string::npos ? "" : body.substr(0, last_line + 1), width_);
    std::istringstream cursor(last_line == std::string::npos ? body : body.substr(last_line + 1));
    if (cursor >> pane.cursor_row >> pane.cursor_col) {
        ++pane.cursor_row;
        ++pane.cursor_col;
    } else {
        pane.cursor_row = pane.cursor_col = 0;
    }
    return pane;
}

bool TmuxSession::wait_for(const std::function<bool(const Pane&)>& ready,
                           std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (ready(capture()))
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool TmuxSession::wait_for_text(const std::string& text, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (capture_text().find(text) != std::string::npos)
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool TmuxSession::pane_alive() {
    return without_line_end(run_tmux({"display-message", "-p", "-t", "t", "#{pane_dead}"})) == "0";
}

int TmuxSession::wait_for_exit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The shell writes the status and its line end in one go.
        std::ifstream file(status_file(folder_));
        std::string line;
        if (std::getline(file, line) && file.good() && !line.empty())
            return std::stoi(line);
        if (std::chrono::steady_clock::now() > deadline)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace wwl::test
