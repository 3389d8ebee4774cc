#include "logs/cross_command.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "logs/cross_texts.hpp"
#include "logs/log_command.hpp"
#include "logs/log_io.hpp"
#include "logs/log_words.hpp"
#include "process/exit_status.hpp"
#include "process/message.hpp"
#include "text/decimal.hpp"
#include "text/message_text.hpp"
#include "text/shown_input.hpp"
#include "text/text_buffer.hpp"

namespace wwl {

namespace {

constexpr std::int64_t kMostMinutes = 1000000;
constexpr std::int64_t kMostPenalty = 1000;

std::string number(std::int64_t value) {
    std::string text;
    append_number(text, value);
    return text;
}

void say(const StandardStreams& streams, const std::string& message) {
    write_error_message(streams.err, {message});
}

int usage_error(const StandardStreams& streams, const std::string& message) {
    say(streams, message);
    LogSink err{streams.err, nullptr, true, {}};
    write_log(err, short_usage(edi_command()));
    return kExitUsage;
}

bool read_count(std::string_view text, std::int64_t most, std::int64_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size() &&
           value >= 0 && value <= most;
}

bool ends_in_edi(std::string_view name) {
    return name.size() > 4 && equal_in_any_case(name.substr(name.size() - 4), ".edi");
}

// Reads a log whole; false with the system's error number.
bool read_whole_log(std::string_view path, int stdin_fd, std::string& bytes, int& error) {
    LogSource in;
    if (!open_log(path, stdin_fd, in)) {
        error = in.error;
        return false;
    }
    char piece[1 << 14];
    while (const std::size_t got = read_log(in, piece, sizeof piece)) bytes.append(piece, got);
    close_log(in);
    error = in.error;
    return error == 0;
}

// The share of the claim that held, "97.2%"; "-" for no claim.
std::string held(const CrossResults& results, const StationResult& s, bool percent_sign = true) {
    const std::int64_t claimed = results.logs[s.log].claimed_score;
    if (claimed <= 0)
        return percent_sign ? "-" : "";
    char text[kDecimalRoom];
    const char* end = write_fixed(
        text, 100.0 * static_cast<double>(s.checked_score) / static_cast<double>(claimed), 1);
    std::string result(static_cast<const char*>(text), end);
    if (percent_sign)
        result += '%';
    return result;
}

std::string section_of(const CrossLog& log) {
    return log.section.empty() ? std::string(cross_text::kNoSection) : shown(log.section);
}

std::string upper_cased_call(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

std::string odx_call(const CrossResults& results, const StationResult& s) {
    const CrossLog& log = results.logs[s.log];
    return upper_cased_call(log.text(log.qsos[s.odx_qso].call));
}

bool same_table(const CrossResults& results, const StationResult& a, const StationResult& b) {
    return results.logs[a.log].band == results.logs[b.log].band &&
           results.logs[a.log].section == results.logs[b.log].section;
}

std::string csv_field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string class_key(QsoClass kind) {
    std::string key(class_name(kind));
    for (char& c : key)
        c = c == ' ' ? '_' : (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    return key;
}

// A report's file: the call and the band, '/' and blanks as '-'.
std::string report_name(const CrossLog& log) {
    std::string name = log.call + "_" + log.band + ".txt";
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ' ' || c == ':')
            c = '-';
    return name;
}

}  // namespace

bool take_cross_option(const Argument& argument, CrossOptions& options) {
    const std::string_view name = argument.option->name;
    if (name == "--cross") {
        options.cross = true;
        return true;
    }
    if (name == "--minutes")
        options.minutes = argument.value;
    else if (name == "--dupe-penalty")
        options.dupe_penalty = argument.value;
    else if (name == "--void-uniques")
        options.void_uniques = true;
    else if (name == "--json")
        options.json = true;
    else if (name == "--csv")
        options.csv = true;
    else if (name == "--report")
        options.report = argument.value;
    else
        return false;
    if (options.given.empty())
        options.given = name;
    return true;
}

std::string cross_table(const CrossResults& results) {
    std::string text;
    const std::vector<bool> right = {true, false, false, true, true, true, true, false, true};
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < results.stations.size(); ++i) {
        const StationResult& s = results.stations[i];
        const CrossLog& log = results.logs[s.log];
        if (i == 0 || !same_table(results, results.stations[i - 1], s)) {
            if (i > 0) {
                text += aligned(rows, right);
                text += '\n';
            }
            text += filled(cross_text::kBandSection, {log.band, section_of(log)});
            rows = {
                {"rank", "call", "locator", "claimed", "checked", "QSOs", "valid", "ODX", "held"}};
        }
        std::string odx = "-";
        if (s.odx_qso != kNoLog)
            odx = shown(odx_call(results, s)) + " " + shown(s.odx_locator) + " " +
                  number(s.odx_km) + " km";
        rows.push_back({number(s.rank), shown(log.call), log.locator, number(log.claimed_score),
                        number(s.checked_score), number(static_cast<std::int64_t>(log.qsos.size())),
                        number(s.valid), odx, held(results, s)});
    }
    if (!rows.empty())
        text += aligned(rows, right);
    return text;
}

std::string cross_json(const CrossResults& results, const CrossRules& rules) {
    std::string j = "{\"minutes\":" + number(rules.minutes) +
                    ",\"void_uniques\":" + (rules.void_uniques ? "true" : "false") +
                    ",\"dupe_penalty\":" + number(rules.dupe_penalty) + ",\"bands\":[";
    for (std::size_t i = 0; i < results.stations.size(); ++i) {
        const StationResult& s = results.stations[i];
        const CrossLog& log = results.logs[s.log];
        const bool new_band = i == 0 || results.logs[results.stations[i - 1].log].band != log.band;
        const bool new_table = i == 0 || !same_table(results, results.stations[i - 1], s);
        if (new_band) {
            if (i > 0)
                j += "]}]},";
            j += "{\"band\":";
            put_json(j, log.band);
            j += ",\"sections\":[";
        } else if (new_table) {
            j += "]},";
        } else {
            j += ',';
        }
        if (new_table) {
            j += "{\"section\":";
            put_json(j, log.section);
            j += ",\"stations\":[";
        }
        j += "{\"rank\":" + number(s.rank) + ",\"call\":";
        put_json(j, log.call);
        j += ",\"locator\":";
        put_json(j, log.locator);
        j += ",\"file\":";
        put_json(j, log.name);
        j += ",\"claimed_score\":" + number(log.claimed_score) +
             ",\"checked_score\":" + number(s.checked_score) +
             ",\"qsos_claimed\":" + number(static_cast<std::int64_t>(log.qsos.size())) +
             ",\"qsos_valid\":" + number(s.valid) + ",\"odx\":";
        if (s.odx_qso == kNoLog) {
            j += "null";
        } else {
            j += "{\"call\":";
            put_json(j, odx_call(results, s));
            j += ",\"locator\":";
            put_json(j, s.odx_locator);
            j += ",\"km\":" + number(s.odx_km) + "}";
        }
        const std::string percent = held(results, s, false);
        j += ",\"held_percent\":" + (percent.empty() ? std::string("null") : percent);
        j += ",\"classes\":{";
        for (int c = 0; c < kQsoClasses; ++c) {
            if (c > 0)
                j += ',';
            put_json(j, class_key(static_cast<QsoClass>(c)));
            j += ':' + number(s.classes[c]);
        }
        j += "}}";
    }
    if (!results.stations.empty())
        j += "]}]}";
    j += "],\"left_out\":[";
    for (std::size_t i = 0; i < results.refused.size(); ++i) {
        j += i > 0 ? ",{\"file\":" : "{\"file\":";
        put_json(j, results.refused[i].name);
        j += ",\"reason\":";
        put_json(j, results.refused[i].reason);
        j += '}';
    }
    j += "]}\n";
    return j;
}

std::string cross_csv(const CrossResults& results) {
    std::string text =
        "band,section,rank,call,locator,claimed_score,checked_score,qsos_claimed,qsos_valid,"
        "odx_call,odx_locator,odx_km,held_percent\n";
    for (const StationResult& s : results.stations) {
        const CrossLog& log = results.logs[s.log];
        const bool odx = s.odx_qso != kNoLog;
        for (const std::string& field :
             {csv_field(log.band), csv_field(log.section), number(s.rank), csv_field(log.call),
              log.locator, number(log.claimed_score), number(s.checked_score),
              number(static_cast<std::int64_t>(log.qsos.size())), number(s.valid),
              odx ? csv_field(odx_call(results, s)) : std::string(), odx ? s.odx_locator : "",
              odx ? number(s.odx_km) : "", held(results, s, false)}) {
            text += field;
            text += ',';
        }
        text.back() = '\n';
    }
    return text;
}

std::string cross_report(const CrossResults& results, const StationResult& s) {
    const CrossLog& log = results.logs[s.log];
    std::string text = filled(cross_text::kReportTitle,
                              {shown(log.call), log.band, section_of(log), shown_whole(log.name)});
    text += filled(cross_text::kReportScore,
                   {number(log.claimed_score), number(s.checked_score), held(results, s)});
    text += filled(cross_text::kReportQsos,
                   {number(static_cast<std::int64_t>(log.qsos.size())), number(s.valid)});
    text += '\n';
    std::vector<std::vector<std::string>> rows = {
        {"line", "date", "time", "call", "class", "logged", "other log holds", "points lost"}};
    const std::vector<QsoVerdict>& verdicts = results.verdicts[s.log];
    for (std::size_t q = 0; q < log.qsos.size(); ++q) {
        const CrossQso& mine = log.qsos[q];
        const QsoVerdict& v = verdicts[q];
        if (v.kind == QsoClass::confirmed && v.points == mine.claimed_points)
            continue;
        std::string logged = "-";
        if (mine.readable)
            logged = shown(log.text(mine.received_report)) + " " +
                     shown(log.text(mine.received_number)) + " " +
                     shown(log.text(mine.received_locator));
        std::string other = "-";
        if (v.other_log != kNoLog && v.other_qso != kNoLog) {
            const CrossLog& b = results.logs[v.other_log];
            const CrossQso& theirs = b.qsos[v.other_qso];
            other = shown(b.call) + " " + shown(b.text(theirs.date)) + " " +
                    shown(b.text(theirs.time)) + " " + shown(b.text(theirs.sent_report)) + " " +
                    shown(b.text(theirs.sent_number)) + " " + b.locator;
        } else if (v.kind == QsoClass::not_in_log) {
            other = filled(cross_text::kNoQsoNear, {shown(log.call)});
        } else if (v.kind == QsoClass::unique) {
            other = cross_text::kUniqueCall;
        } else if (v.kind == QsoClass::unchecked) {
            other = filled(cross_text::kUncheckedCall, {number(v.logs_holding)});
        }
        rows.push_back({number(static_cast<std::int64_t>(mine.line) + 1),
                        mine.readable ? shown(log.text(mine.date)) : "-",
                        mine.readable ? shown(log.text(mine.time)) : "-",
                        mine.readable ? shown(log.text(mine.call)) : "-",
                        std::string(class_name(v.kind)), logged, other,
                        number(mine.claimed_points - v.points)});
    }
    if (rows.size() == 1)
        return text + std::string(cross_text::kReportNothing);
    return text + aligned(rows, {true, false, false, false, false, false, false, true});
}

int run_edi_cross(std::span<const std::string_view> paths, bool fix, const CrossOptions& options,
                  const StandardStreams& streams) {
    if (!options.cross)
        return usage_error(streams, filled(cross_text::kCrossOnly, {options.given}));
    if (fix)
        return usage_error(streams, std::string(cross_text::kFixNotWithCross));
    if (options.json && options.csv)
        return usage_error(streams, std::string(cross_text::kJsonOrCsv));
    CrossRules rules;
    rules.void_uniques = options.void_uniques;
    if (!options.minutes.empty() && !read_count(options.minutes, kMostMinutes, rules.minutes))
        return usage_error(streams, filled(cross_text::kBadMinutes, {shown(options.minutes)}));
    if (!options.dupe_penalty.empty() &&
        !read_count(options.dupe_penalty, kMostPenalty, rules.dupe_penalty))
        return usage_error(streams, filled(cross_text::kBadPenalty, {shown(options.dupe_penalty)}));
    if (paths.empty())
        return usage_error(streams, std::string(cross_text::kNoLogs));

    // The files given, and the .edi files of each folder given, by name.
    std::vector<std::string> files;
    for (const std::string_view path : paths) {
        if (path == "-" || !is_folder(path)) {
            files.emplace_back(path);
            continue;
        }
        std::vector<std::string> names;
        int error = 0;
        if (!list_folder(path, names, error)) {
            say(streams, filled(cross_text::kCannotList, {shown_whole(path), error_text(error)}));
            return kExitUsage;
        }
        std::sort(names.begin(), names.end());
        std::string folder(path);
        if (!folder.ends_with('/') && !folder.ends_with('\\'))
            folder += '/';
        for (const std::string& name : names)
            if (ends_in_edi(name))
                files.push_back(folder + name);
    }

    std::vector<CrossLog> logs;
    std::vector<RefusedLog> unreadable;
    for (const std::string& file : files) {
        CrossLog log;
        log.name = file;
        int error = 0;
        std::string problem;
        if (!read_whole_log(file, streams.in, log.bytes, error))
            unreadable.push_back(
                RefusedLog{file, filled(cross_text::kCannotReadReason, {error_text(error)})});
        else if (!read_cross_log(log, problem))
            unreadable.push_back(RefusedLog{file, problem});
        else {
            if (log.skipped > 0)
                say(streams, filled(cross_text::kSkippedBeforeHeader,
                                    {shown_whole(file),
                                     number(static_cast<std::int64_t>(log.header_line) + 1),
                                     number(static_cast<std::int64_t>(log.skipped))}));
            logs.push_back(std::move(log));
        }
    }
    CrossResults results = cross_check(std::move(logs), rules);
    results.refused.insert(results.refused.end(), unreadable.begin(), unreadable.end());
    std::stable_sort(results.refused.begin(), results.refused.end(),
                     [](const RefusedLog& a, const RefusedLog& b) { return a.name < b.name; });
    for (const RefusedLog& refused : results.refused)
        say(streams, filled(cross_text::kLeftOut, {shown_whole(refused.name), refused.reason}));

    LogSink out{streams.out, nullptr, false, {}};
    write_log(out, options.json  ? cross_json(results, rules)
                   : options.csv ? cross_csv(results)
                                 : cross_table(results));
    flush_log(out);

    bool written = true;
    if (!options.report.empty()) {
        int error = 0;
        if (!make_folder(options.report, error)) {
            say(streams,
                filled(cross_text::kCannotWrite, {shown_whole(options.report), error_text(error)}));
            return kExitFailed;
        }
        std::string folder(options.report);
        if (!folder.ends_with('/') && !folder.ends_with('\\'))
            folder += '/';
        for (const StationResult& s : results.stations) {
            const std::string path = folder + report_name(results.logs[s.log]);
            if (!write_file(path, cross_report(results, s), error)) {
                say(streams,
                    filled(cross_text::kCannotWrite, {shown_whole(path), error_text(error)}));
                written = false;
            }
        }
    }
    return results.refused.empty() && written ? kExitDone : kExitFailed;
}

}  // namespace wwl
