#include "cli/command_line.hpp"

#include <charconv>

#include "cli/answer.hpp"
#include "cli/batch.hpp"
#include "cli/fd_io.hpp"

namespace wwl {

namespace {

constexpr int kAnswered = 0;
constexpr int kUsageError = 2;

struct Arguments {
    bool help = false;
    bool version = false;
    AnswerOptions options;
    std::string_view words[3];
    int word_count = 0;  // at most 3 kept: more is an error all the same
};

// A usage error: what was wrong, then the short usage.
int usage_error(const StandardStreams& streams, std::string_view what, std::string_view text = {},
                std::string_view quote = {}) {
    write_message(streams.err, "wwlocator: ");
    write_message(streams.err, what);
    write_message(streams.err, quote);
    write_message(streams.err, text);
    write_message(streams.err, quote);
    write_message(streams.err, "\n");
    write_message(streams.err, kShortUsage);
    return kUsageError;
}

int refused(const StandardStreams& streams, const Refusal& refusal) {
    char message[kMaxAnswerBytes];
    const char* end = write_refusal(refusal, 0, message);
    write_message(streams.err, std::string_view(message, static_cast<std::size_t>(end - message)));
    return kUsageError;
}

bool is_value(std::string_view arg) {
    // A negative number is a value, not an option; so is "-", batch mode.
    if (arg.size() < 2 || arg[0] != '-')
        return true;
    return (arg[1] >= '0' && arg[1] <= '9') || arg[1] == '.';
}

bool read_precision(std::string_view text, int& precision) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 2 || value > 10 ||
        value % 2 != 0)
        return false;
    precision = value;
    return true;
}

}  // namespace

int run_command_line(const std::string_view* args, int count, const StandardStreams& streams) {
    Arguments a;
    bool only_values = false;
    std::string_view precision_text;
    bool precision_given = false;
    for (int i = 0; i < count; ++i) {
        const std::string_view arg = args[i];
        if (only_values || is_value(arg)) {
            if (a.word_count < 3)
                a.words[a.word_count] = arg;
            ++a.word_count;
        } else if (arg == "--") {
            only_values = true;
        } else if (arg == "--help" || arg == "-h") {
            a.help = true;
        } else if (arg == "--version" || arg == "-V") {
            a.version = true;
        } else if (arg == "--json") {
            a.options.json = true;
        } else if (arg == "--precision") {
            if (i + 1 == count)
                return usage_error(streams, "option '--precision' needs a value");
            precision_text = args[++i];
            precision_given = true;
        } else if (arg.starts_with("--precision=")) {
            precision_text = arg.substr(12);
            precision_given = true;
        } else {
            return usage_error(streams, "unrecognized option ", arg, "'");
        }
    }
    if (a.help) {
        write_output(streams.out, usage_text(this_build()));
        return kAnswered;
    }
    if (a.version) {
        write_output(streams.out, version_text(this_build()));
        return kAnswered;
    }
    if (precision_given && !read_precision(precision_text, a.options.precision))
        return refused(streams,
                       Refusal{precision_text, "is not a precision: 2, 4, 6, 8 or 10 characters"});
    if (a.word_count == 0)
        return usage_error(streams, "a query is missing");
    if (a.word_count > 2)
        return usage_error(streams, "too many arguments: one query at a time");
    for (int i = 0; i < a.word_count; ++i)
        if (a.words[i] == "-") {
            if (a.word_count != 1)
                return usage_error(streams, "'-' (batch mode) is the only query");
            a.options.one_line = true;
            return run_batch(streams.in, streams.out, streams.err, a.options);
        }
    Query query;
    Refusal refusal;
    char answer[kMaxAnswerBytes];
    char* end = answer;
    if (!parse_query(a.words, a.word_count, query, refusal) ||
        !write_answer(query, a.options, end, refusal))
        return refused(streams, refusal);
    write_output(streams.out, std::string_view(answer, static_cast<std::size_t>(end - answer)));
    return kAnswered;
}

}  // namespace wwl
