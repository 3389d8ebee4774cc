#include "cli/batch.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "process/exit_status.hpp"
#include "process/fd_io.hpp"

namespace wwl {

namespace {

// A line longer than this is refused whole.
constexpr std::size_t kInputBytes = std::size_t{1} << 16;
// Input is read, and answers are written, 16 KiB at a time: the pages of
// memory touched stay few, and the calls to the system too.
constexpr std::size_t kReadBytes = std::size_t{1} << 14;
constexpr std::size_t kOutputBytes = (std::size_t{1} << 14) + kMaxAnswerBytes;

struct BatchBuffers {
    char input[kInputBytes];
    char output[kOutputBytes];
};

struct BatchState {
    int out_fd;
    int err_fd;
    const AnswerOptions& options;
    BatchBuffers& buffers;
    TextBuffer answers;  // over buffers.output
    // The query of the line at hand. It lives from line to line, so that
    // no line pays for setting up a fresh one: each reader sets every member
    // that the kind of query it reads has.
    Query query;
    std::int64_t line = 0;
    std::int64_t answered = 0;
    bool refused = false;
};

void flush_answers(BatchState& state) {
    const auto size = static_cast<std::size_t>(state.answers.next - state.buffers.output);
    if (size > 0)
        write_output(state.out_fd, std::string_view(state.buffers.output, size));
    state.answers.next = state.buffers.output;
}

void report(BatchState& state, const Refusal& refusal) {
    // The answers before it go out first, so that on one terminal the
    // report stands after them.
    flush_answers(state);
    char message[kMaxRefusalBytes];
    TextBuffer text{message, message + kMaxRefusalBytes};
    write_refusal(refusal, state.line, text);
    write_message(state.err_fd,
                  std::string_view(message, static_cast<std::size_t>(text.next - message)));
    state.refused = true;
}

bool is_blank(char ch) {
    return ch == ' ' || ch == '\t';
}

bool is_blank(std::string_view line) {
    for (const char ch : line)
        if (ch != ' ' && ch != '\t')
            return false;
    return true;
}

void answer_line(BatchState& state, std::string_view line) {
    ++state.line;
    // The byte-order mark that editors on Windows write first.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (state.line == 1 && line.starts_with(kByteOrderMark))
        line.remove_prefix(kByteOrderMark.size());
    // A line the quick reader takes is not blank: the blanks are looked for
    // only in the lines it leaves.
    Query& query = state.query;
    Refusal refusal;
    if (!parse_common_query_line(line, query)) {
        if (is_blank(line))
            return;
        if (!parse_any_query_line(line, query, refusal)) {
            report(state, refusal);
            return;
        }
    }
    // A FeatureCollection's features are separated by a comma, which
    // begins the line of each after the first.
    char* const start = state.answers.next;
    if (state.options.format == AnswerFormat::geojson && state.answered > 0)
        put(state.answers, ',');
    if (!write_answer(query, state.options, state.answers, refusal)) {
        state.answers.next = start;
        report(state, refusal);
        return;
    }
    ++state.answered;
    if (state.answers.end - state.answers.next < static_cast<std::ptrdiff_t>(kMaxAnswerBytes))
        flush_answers(state);
}

constexpr std::string_view kCollectionStart = "{\"type\":\"FeatureCollection\",\"features\":[\n";
constexpr std::string_view kCollectionEnd = "]}\n";

}  // namespace

int run_batch(int in_fd, int out_fd, int err_fd, const AnswerOptions& options) {
    // Not cleared: only what is read or written is ever touched, so a short
    // batch does not bring in the pages of its whole buffers.
    const std::unique_ptr<BatchBuffers> buffers(new BatchBuffers);  // default-initialised
    BatchState state{out_fd,
                     err_fd,
                     options,
                     *buffers,
                     TextBuffer{buffers->output, buffers->output + kOutputBytes},
                     Query{}};
    if (options.format == AnswerFormat::geojson)
        put(state.answers, kCollectionStart);
    char* const input = buffers->input;
    std::size_t start = 0;  // the line not yet answered
    std::size_t end = 0;    // what has been read
    bool too_long = false;  // the rest of a line that did not fit is skipped
    bool after_cr = false;  // a line ended by CR: an LF right after it is part of that end
    // The first CR at or after `start`, `end` when there is none: known
    // until more is read or the bytes move.
    std::size_t next_cr = 0;
    bool cr_known = false;
    for (;;) {
        if (after_cr && start < end) {
            if (input[start] == '\n')
                ++start;
            after_cr = false;
        }
        // A line ends at LF, CR LF or a lone CR. The next CR is looked for
        // once for all the lines before it: in a file of LF ends, once for
        // all that has been read.
        if (!cr_known || next_cr < start) {
            const auto* cr =
                static_cast<const char*>(std::memchr(input + start, '\r', end - start));
            next_cr = cr != nullptr ? static_cast<std::size_t>(cr - input) : end;
            cr_known = true;
        }
        const auto* newline =
            static_cast<const char*>(std::memchr(input + start, '\n', next_cr - start));
        if (newline != nullptr || next_cr < end) {
            const std::size_t line_end =
                newline != nullptr ? static_cast<std::size_t>(newline - input) : next_cr;
            if (too_long)
                too_long = false;
            else
                answer_line(state, std::string_view(input + start, line_end - start));
            after_cr = line_end == next_cr;
            start = line_end + 1;
            continue;
        }
        if (start == 0 && end == kInputBytes && !too_long) {
            // The blanks before a line's words and after them do not count
            // toward its length: they go, but one that keeps the next word
            // apart.
            std::size_t first = 0;
            while (first < end && is_blank(input[first])) ++first;
            std::size_t last = end;
            while (last > first && is_blank(input[last - 1])) --last;
            const std::size_t kept = last < end && last > first ? last + 1 : last;
            std::memmove(input, input + first, kept - first);
            end = kept - first;
        }
        if (start == 0 && end == kInputBytes) {
            // A line that fills the whole buffer: refused, the rest of it skipped.
            if (!too_long) {
                ++state.line;
                report(state, Refusal{{}, "the line is too long for a query"});
            }
            too_long = true;
            end = 0;
        }
        if (start > 0) {
            std::memmove(input, input + start, end - start);
            end -= start;
            start = 0;
        }
        cr_known = false;
        flush_answers(state);  // before waiting for more
        const std::size_t got =
            read_input(in_fd, input + end, std::min(kInputBytes - end, kReadBytes));
        if (got == 0) {
            if (end > 0 && !too_long)
                answer_line(state, std::string_view(input, end));  // the last line, unended
            break;
        }
        end += got;
    }
    if (options.format == AnswerFormat::geojson)
        put(state.answers, kCollectionEnd);
    flush_answers(state);
    return state.refused ? kExitFailed : kExitDone;
}

}  // namespace wwl
