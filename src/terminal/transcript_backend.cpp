// The transcript: every character the console writes, a newline where the
// screen makes a line end or wraps, the typed line as the screen shows it,
// and a form feed for each clear. Each line goes out when it ends; a write
// that fails ends the run with a message, a reader that has gone ends it
// quietly, as it does a filter.
#include "terminal/transcript_backend.hpp"

#include <optional>
#include <string>

#include "process/exit_status.hpp"
#include "terminal/platform_io.hpp"

namespace wwl {

namespace {

class TranscriptBackend : public Backend {
  public:
    // SIGPIPE keeps what it was given: left at its default it ends the
    // process at the first write after the reader has gone.
    TranscriptBackend(int in_fd, int out_fd) : in_fd_(in_fd), out_fd_(out_fd) {
        catch_break_signal();
    }

    ~TranscriptBackend() override {
        flush();
        release_break_signal();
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
        flush();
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
            if (break_signalled())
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
        const bool taken = take_break_signal();
        breaking_ = breaking_ || taken;
        return taken;
    }

    void finish(const Screen&) override { flush(); }

  private:
    static constexpr int kInterrupted = -2;

    // The screen wraps a row after its last column; so does the transcript.
    void put(char ch) {
        if (column_ >= kColumns) {
            out_ += '\n';
            column_ = 0;
        }
        out_ += is_printable(ch) ? ch : '?';
        ++column_;
    }

    // CR, LF and CR LF each end one line.
    std::optional<Key> key_of_byte(unsigned char byte) {
        const bool after_cr = after_cr_;
        after_cr_ = byte == '\r';
        if (byte == '\n' && after_cr)
            return std::nullopt;
        if (byte == '\n' || byte == '\r') {
            line_started_ = false;
            return key(KeyCode::enter);
        }
        line_started_ = true;
        // Every other control or non-ASCII byte is dropped.
        return wwl::key_of_byte(static_cast<char>(byte));
    }

    int next_byte() {
        if (pos_ < length_)
            return static_cast<unsigned char>(buffer_[pos_++]);
        if (at_end_)
            return -1;
        const IoResult r = read_stream(in_fd_, buffer_, sizeof buffer_);
        switch (r.status) {
            case IoStatus::done:
                length_ = r.bytes;
                pos_ = 0;
                return static_cast<unsigned char>(buffer_[pos_++]);
            case IoStatus::end:
                at_end_ = true;
                return -1;
            case IoStatus::failed:
                // Not the end of the input: the input could not be read.
                flush();
                report_failure("cannot read the input", r.error);
                end_process(kExitFailed);
            default:
                return kInterrupted;
        }
    }

    // Every byte is written, however long the reader takes. A break while
    // the output waits ends the run at once: nothing more could be shown.
    // So does an output that would have to wait once a break was taken (the
    // break came just before the output stalled, and no second one will).
    void flush() {
        std::size_t done = 0;
        while (done < out_.size()) {
            if (breaking_ && !output_ready(out_fd_))
                end_process(kExitBreak);
            const IoResult r = write_stream(out_fd_, std::string_view(out_).substr(done));
            done += r.bytes;
            switch (r.status) {
                case IoStatus::interrupted:
                    if (break_signalled())
                        end_process(kExitBreak);
                    break;
                case IoStatus::reader_gone:
                    end_as_reader_gone();
                case IoStatus::failed:
                    report_failure("cannot write the output", r.error);
                    end_process(kExitFailed);
                default:
                    break;
            }
        }
        out_.clear();
    }

    int in_fd_;
    int out_fd_;
    std::string out_;
    int column_ = 0;
    bool editing_ = false;
    bool line_started_ = false;
    bool after_cr_ = false;
    bool at_end_ = false;
    bool breaking_ = false;  // a break was taken: the stop sequence is under way
    char buffer_[4096];
    std::size_t pos_ = 0;
    std::size_t length_ = 0;
};

}  // namespace

std::unique_ptr<Backend> make_transcript_backend(int in_fd, int out_fd) {
    return std::make_unique<TranscriptBackend>(in_fd, out_fd);
}

}  // namespace wwl
