#include "logs/log_command.hpp"

#include "logs/adif_pass.hpp"
#include "logs/edi_pass.hpp"
#include "logs/log_texts.hpp"
#include "process/exit_status.hpp"
#include "process/message.hpp"
#include "text/shown_input.hpp"

namespace wwl {

namespace {

void say(const StandardStreams& streams, std::string_view a, std::string_view b = {},
         std::string_view c = {}, std::string_view d = {}) {
    write_error_message(streams.err, {a, b, c, d});
}

int usage_error(const StandardStreams& streams, std::string_view usage, std::string_view what,
                std::string_view text = {}, std::string_view quote = {}) {
    say(streams, what, text, quote);
    LogSink err{streams.err, nullptr, true, {}};
    write_log(err, usage);
    return kExitUsage;
}

// An argument as a message shows it.
std::string shown(std::string_view text) {
    std::string text_shown;
    append_shown(text_shown, text);
    return text_shown;
}

// A path is shown whole: its name is what tells which file it was.
std::string shown_path(std::string_view path) {
    if (path == "-")
        return std::string(log_text::kStandardInput);
    std::string text_shown;
    append_shown(text_shown, path, path.size());
    return text_shown;
}

int cannot_read(const StandardStreams& streams, std::string_view path, int error) {
    say(streams, log_text::kCannotRead, shown_path(path), ": ", error_text(error));
    return kExitUsage;
}

bool is_option(std::string_view arg) {
    return arg.size() > 1 && arg[0] == '-';
}

int run_adif(const std::string_view* args, int count, const StandardStreams& streams) {
    const std::string_view usage = log_text::kAdifUsage;
    AdifOptions options;
    std::string_view path = "-";
    bool path_given = false;
    bool only_paths = false;
    std::string_view station;
    bool station_given = false;
    for (int i = 1; i < count; ++i) {
        const std::string_view arg = args[i];
        if (only_paths || !is_option(arg)) {
            if (path_given)
                return usage_error(streams, usage, log_text::kOneFile);
            path = arg;
            path_given = true;
        } else if (arg == "--") {
            only_paths = true;
        } else if (arg == "--check") {
            options.check = true;
        } else if (arg == "--fix") {
            options.fix = true;
        } else if (arg == "--station") {
            if (i + 1 == count)
                return usage_error(streams, usage, log_text::kNeedsValue);
            station = args[++i];
            station_given = true;
        } else if (arg.starts_with("--station=")) {
            station = arg.substr(10);
            station_given = true;
        } else {
            return usage_error(streams, usage, log_text::kUnrecognized, shown(arg), "'");
        }
    }
    if (options.check && options.fix)
        return usage_error(streams, usage, log_text::kCheckOrFix);
    if (station_given) {
        if (decode_maidenhead(station, options.station) != MaidenheadFault::none) {
            say(streams, "\"", shown(station), log_text::kBadStation);
            return kExitUsage;
        }
        options.has_station = true;
    }
    LogSource in;
    if (!open_log(path, streams.in, in))
        return cannot_read(streams, path, in.error);
    LogSink out{streams.out, nullptr, false, {}};
    LogSink err{streams.err, nullptr, true, {}};
    AdifTotals totals;
    run_adif_pass(in, out, err, options, totals);
    close_log(in);
    if (totals.read_failed)
        return cannot_read(streams, path, in.error);
    if (options.check)
        write_adif_summary(totals, out);
    return totals.findings > 0 ? kExitFailed : kExitDone;
}

int run_edi(const std::string_view* args, int count, const StandardStreams& streams) {
    const std::string_view usage = log_text::kEdiUsage;
    bool fix = false;
    std::string_view path;
    bool only_paths = false;
    for (int i = 1; i < count; ++i) {
        const std::string_view arg = args[i];
        if (only_paths || !is_option(arg)) {
            if (!path.empty())
                return usage_error(streams, usage, log_text::kOneFile);
            path = arg;
        } else if (arg == "--") {
            only_paths = true;
        } else if (arg == "--fix") {
            fix = true;
        } else {
            return usage_error(streams, usage, log_text::kUnrecognized, shown(arg), "'");
        }
    }
    if (path.empty())
        return usage_error(streams, usage, log_text::kFileMissing);
    LogSource in;
    if (!open_log(path, streams.in, in))
        return cannot_read(streams, path, in.error);
    // A contest log is small: it is read whole.
    std::string bytes;
    char piece[1 << 14];
    while (const std::size_t got = read_log(in, piece, sizeof piece)) bytes.append(piece, got);
    close_log(in);
    if (in.error != 0)
        return cannot_read(streams, path, in.error);
    LogSink out{streams.out, nullptr, false, {}};
    LogSink err{streams.err, nullptr, true, {}};
    std::string fixed;
    EdiTotals totals;
    run_edi_pass(bytes, err, fixed, totals);
    if (!totals.readable) {
        say(streams, shown_path(path), ": ", totals.problem);
        return kExitUsage;
    }
    if (fix) {
        write_log(out, fixed);
        flush_log(out);
        write_edi_summary(totals, err);
    } else {
        write_edi_summary(totals, out);
    }
    return totals.findings > 0 ? kExitFailed : kExitDone;
}

}  // namespace

bool is_log_command(std::string_view word) {
    return word == "adif" || word == "edi";
}

int run_log_command(const std::string_view* args, int count, const StandardStreams& streams) {
    return args[0] == "adif" ? run_adif(args, count, streams) : run_edi(args, count, streams);
}

}  // namespace wwl
