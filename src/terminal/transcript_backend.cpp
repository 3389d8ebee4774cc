// The transcript: every character the console writes, a newline where the
// screen makes a line end or wraps, the typed line as the screen shows it,
// and a form feed for each clear.
#include "terminal/transcript_backend.hpp"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <string>

namespace wwl {

namespace {

// Set by SIGINT, read at the next check. The only state a signal handler
// may touch.
volatile std::sig_atomic_t g_break_signalled = 0;

extern "C" void note_break(int) {
    g_break_signalled = 1;
}

class TranscriptBackend : public Backend {
  public:
    TranscriptBackend(int in_fd, int out_fd) : in_fd_(in_fd), out_fd_(out_fd) {
        struct sigaction action {};
        action.sa_handler = note_break;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no SA_RESTART: a blocked read returns to notice it
        sigaction(SIGINT, &action, &old_sigint_);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &old_sigpipe_);
    }

    ~TranscriptBackend() override {
        flush();
        sigaction(SIGINT, &old_sigint_, nullptr);
        sigaction(SIGPIPE, &old_sigpipe_, nullptr);
    }

    void on_put(char ch) override {
        if (editing_)
            return;
        put(ch);
    }

    void on_line_end() override {
        if (editing_)
            return;
        out_ += '\n';
        column_ = 0;
    }

    void on_clear() override {
        out_ += '\f';
        column_ = 0;
    }

    void on_edit_begin() override { editing_ = true; }

    void on_edit_end(std::string_view shown) override {
        editing_ = false;
        for (char ch : shown) put(ch);
    }

    Key read_key(const Screen&) override {
        flush();
        for (;;) {
            if (g_break_signalled)
                return key(KeyCode::break_request);
            int byte = next_byte();
            if (byte == kInterrupted)
                continue;
            if (byte < 0) {
                // A last line without a newline counts as ended with Enter.
                if (line_started_) {
                    line_started_ = false;
                    return key(KeyCode::enter);
                }
                return key(KeyCode::end_of_input);
            }
            if (auto k = key_of_byte(static_cast<unsigned char>(byte)))
                return *k;
        }
    }

    bool take_break_request() override {
        const bool requested = g_break_signalled != 0;
        g_break_signalled = 0;
        return requested;
    }

    void finish(const Screen&) override { flush(); }

  private:
    static constexpr int kInterrupted = -2;

    // The screen wraps a row after column 80; so does the transcript.
    void put(char ch) {
        if (column_ >= 80) {
            out_ += '\n';
            column_ = 0;
        }
        const auto byte = static_cast<unsigned char>(ch);
        out_ += (byte >= 32 && byte < 127) ? ch : '?';
        ++column_;
    }

    std::optional<Key> key_of_byte(unsigned char byte) {
        if (byte == '\n') {
            line_started_ = false;
            return key(KeyCode::enter);
        }
        line_started_ = true;
        if (byte == '\r')
            return std::nullopt;  // dropped before a newline, and alone too
        if (byte == '\t')
            return key(KeyCode::tab);
        if (byte == 127 || byte == 8)
            return key(KeyCode::backspace);
        if (byte >= 32 && byte < 127)
            return character_key(static_cast<char>(byte));
        return std::nullopt;  // every other control or non-ASCII byte is dropped
    }

    int next_byte() {
        if (pos_ < length_)
            return static_cast<unsigned char>(buffer_[pos_++]);
        if (at_end_)
            return -1;
        const ssize_t n = ::read(in_fd_, buffer_, sizeof buffer_);
        if (n < 0 && errno == EINTR)
            return kInterrupted;
        if (n <= 0) {
            at_end_ = true;
            return -1;
        }
        length_ = static_cast<std::size_t>(n);
        pos_ = 0;
        return static_cast<unsigned char>(buffer_[pos_++]);
    }

    void flush() {
        std::size_t done = 0;
        while (done < out_.size()) {
            const ssize_t n = ::write(out_fd_, out_.data() + done, out_.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;  // nobody reads the transcript any more
            done += static_cast<std::size_t>(n);
        }
        out_.clear();
    }

    int in_fd_;
    int out_fd_;
    std::string out_;
    int column_ = 0;
    bool editing_ = false;
    bool line_started_ = false;
    bool at_end_ = false;
    char buffer_[4096];
    std::size_t pos_ = 0;
    std::size_t length_ = 0;
    struct sigaction old_sigint_ {};
    struct sigaction old_sigpipe_ {};
};

}  // namespace

std::unique_ptr<Backend> make_transcript_backend(int in_fd, int out_fd) {
    return std::make_unique<TranscriptBackend>(in_fd, out_fd);
}

}  // namespace wwl
