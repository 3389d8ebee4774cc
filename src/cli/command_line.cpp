#include "cli/command_line.hpp"

#include <charconv>

#include "cli/answer.hpp"
#include "cli/batch.hpp"
#include "cli/station_command.hpp"
#include "process/exit_status.hpp"
#include "process/fd_io.hpp"
#include "process/message.hpp"
#include "text/shown_input.hpp"

namespace wwl {

namespace {

struct Arguments {
    bool help = false;
    bool version = false;
    AnswerOptions options;
    bool from_home = false;
    bool rotate = false;
    std::string_view rotator;  // --rotate's address; empty: rotctld's own
    bool long_path = false;
    // The query's words, kept up to a number no query reaches: more is an
    // error all the same.
    static constexpr int kMostWords = 12;
    std::string_view words[kMostWords];
    int word_count = 0;
};

// The query's words as one line, as batch mode reads it: a position may
// come as one word or as many (41.729167, -72.708333 or 41° 43′ 45″ N ...).
// The line is refused as a whole when an argument is empty or the words
// overflow `line`.
bool joined_query(const Arguments& a, char* line, std::size_t size, std::string_view& query,
                  Refusal& refusal) {
    std::size_t length = 0;
    for (int i = 0; i < a.word_count; ++i) {
        const std::string_view word = a.words[i];
        if (word.empty()) {
            refusal = Refusal{{}, "an empty argument is neither a locator nor a position"};
            return false;
        }
        if (length + word.size() + 1 > size) {
            refusal = Refusal{word, "is too long for a locator or a position"};
            return false;
        }
        if (length > 0)
            line[length++] = ' ';
        word.copy(line + length, word.size());
        length += word.size();
    }
    query = std::string_view(line, length);
    return true;
}

// A usage error: what was wrong, then the short usage.
int usage_error(const StandardStreams& streams, std::string_view what) {
    write_error_message(streams.err, {what});
    write_message(streams.err, short_usage(command_line_command()));
    return kExitUsage;
}

bool read_precision(std::string_view text, int& precision) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 2 || value > 12 ||
        value % 2 != 0)
        return false;
    precision = value;
    return true;
}

}  // namespace

int refused(const StandardStreams& streams, const Refusal& refusal) {
    char message[kMaxRefusalBytes];
    TextBuffer text{message, message + kMaxRefusalBytes};
    write_refusal(refusal, 0, text);
    write_message(streams.err,
                  std::string_view(message, static_cast<std::size_t>(text.next - message)));
    return kExitUsage;
}

int run_command_line(const std::string_view* args, int count, const StandardStreams& streams) {
    Arguments a;
    std::string_view precision_text;
    bool precision_given = false;
    ArgumentReader reader(command_line_command(), args, count);
    Argument argument;
    while (reader.next(argument)) {
        if (argument.option == nullptr) {
            if (a.word_count < Arguments::kMostWords)
                a.words[a.word_count] = argument.value;
            ++a.word_count;
            continue;
        }
        const std::string_view name = argument.option->name;
        if (name == "--help") {
            a.help = true;
        } else if (name == "--version") {
            a.version = true;
        } else if (name == "--json" || name == "--geojson") {
            const AnswerFormat format =
                name == "--json" ? AnswerFormat::json : AnswerFormat::geojson;
            if (a.options.format != AnswerFormat::text && a.options.format != format)
                return usage_error(streams, "--json and --geojson: one output format at a time");
            a.options.format = format;
        } else if (name == "--bounds") {
            a.options.bounds = true;
        } else if (name == "--contest") {
            a.options.contest = true;
        } else if (name == "--precision") {
            precision_text = argument.value;
            precision_given = true;
        } else if (name == "--from-home") {
            a.from_home = true;
        } else if (name == "--rotate") {
            a.rotate = true;
            a.rotator = argument.value;
        } else if (name == "--long-path") {
            a.long_path = true;
        }
    }
    if (!reader.error().empty())
        return usage_error(streams, reader.error());
    if (a.help) {
        write_output(streams.out, usage_text(this_build()));
        return kExitDone;
    }
    if (a.version) {
        write_output(streams.out, version_text(this_build()));
        return kExitDone;
    }
    if (precision_given && !read_precision(precision_text, a.options.precision))
        return refused(streams, Refusal{precision_text,
                                        "is not a precision: 2, 4, 6, 8, 10 or 12 characters"});
    a.options.cut_locators = precision_given;
    if (a.word_count == 0)
        return usage_error(streams, "a query is missing");
    if (a.word_count > Arguments::kMostWords)
        return usage_error(streams, "too many arguments: one query at a time");
    if (a.long_path && !a.rotate)
        return usage_error(streams, "--long-path goes with --rotate");
    RotatorAddress rotator;
    if (a.rotate && !read_rotator_address(a.rotator, rotator))
        return refused(
            streams,
            Refusal{a.rotator, "is not rotctld's address: HOST, HOST:PORT or [IPV6]:PORT"});
    for (int i = 0; i < a.word_count; ++i)
        if (a.words[i] == "-") {
            if (a.word_count != 1)
                return usage_error(streams, "'-' (batch mode) is the only query");
            if (a.from_home || a.rotate)
                return usage_error(streams, "--from-home and --rotate take one query, not '-'");
            a.options.one_line = true;
            return run_batch(streams.in, streams.out, streams.err, a.options);
        }
    char line[Arguments::kMostWords * (kMaxQueryWord + 1)];
    std::string_view words;
    Query query;
    Refusal refusal;
    HomeStation home;
    if (a.from_home) {
        const int status = read_home_place(streams, home, query.first);
        if (status != kExitDone)
            return status;
    }
    Query asked;
    if (!joined_query(a, line, sizeof line, words, refusal) ||
        !parse_query_line(words, asked, refusal))
        return refused(streams, refusal);
    if (a.from_home) {
        if (asked.kind == QueryKind::distance)
            return usage_error(streams, "--from-home takes one place: a locator or a position");
        query.kind = QueryKind::distance;
        query.second = asked.first;
    } else {
        query = asked;
    }
    if (a.rotate && query.kind != QueryKind::distance)
        return usage_error(streams,
                           "--rotate turns to a distance's bearing: FROM TO or --from-home TO");
    char answer[kMaxAnswerBytes];
    TextBuffer text{answer, answer + kMaxAnswerBytes};
    if (!write_answer(query, a.options, text, refusal))
        return refused(streams, refusal);
    write_output(streams.out,
                 std::string_view(answer, static_cast<std::size_t>(text.next - answer)));
    if (!a.rotate)
        return kExitDone;
    return turn_to_distance(streams, query, a.long_path, rotator);
}

}  // namespace wwl
