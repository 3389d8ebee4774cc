#include "logs/log_command.hpp"

#include <vector>

#include "logs/adif_scan.hpp"
#include "logs/cross_command.hpp"
#include "logs/edi_scan.hpp"
#include "logs/grids_command.hpp"
#include "logs/log_texts.hpp"
#include "logs/log_words.hpp"
#include "process/exit_status.hpp"
#include "process/message.hpp"
#include "station/station.hpp"
#include "text/message_text.hpp"
#include "text/shown_input.hpp"

namespace wwl {

namespace {

const Option kAdifOptions[] = {
    {.name = "--help", .letter = 'h', .description = "this help"},
    {.name = "--station",
     .argument = "LOCATOR",
     .description = "the locator of the records without MY_GRIDSQUARE"},
    {.name = "--check", .description = "no log: a summary of records, squares and the longest"},
    {.name = "--fix", .description = "replaces a DISTANCE that is more than 1 km off"},
    {.name = "--grids", .description = "no log: the squares worked and confirmed, per band"},
    {.name = "--band",
     .argument = "BAND",
     .description = "--grids: only this band (sat: satellite)"},
    {.name = "--confirmed", .description = "--grids: only the confirmed QSOs"},
    {.name = "--from",
     .argument = "PLACE",
     .description = "--grids: only the QSOs made within --radius of PLACE"},
    {.name = "--radius", .argument = "KM", .description = "--grids: the radius of --from (200)"},
    {.name = "--json", .description = "--grids: the counts as JSON"},
    {.name = "--geojson", .description = "--grids: the squares as a GeoJSON FeatureCollection"},
    {.name = "--svg",
     .argument = "FILE",
     .description = "--grids: the squares on a map, SVG (-: stdout)"},
};

const Command kAdif = {
    .name = "wwlocator adif",
    .synopsis =
        "Usage: wwlocator adif [--station LOCATOR] [--check | --fix] [FILE|-]\n"
        "       wwlocator adif --grids [--band BAND] [--confirmed] [--from PLACE\n"
        "                      [--radius KM]] [--json | --geojson | --svg FILE] [FILE|-]\n",
    .options = kAdifOptions,
    .about =
        "Reads an ADIF log (ADI) from FILE, or from the standard input without FILE or\n"
        "with -, and writes it to the standard output with DISTANCE filled in: km on\n"
        "WGS-84 from MY_GRIDSQUARE (or --station) to GRIDSQUARE. Findings go to the\n"
        "standard error, each with its record's number, CALL and QSO_DATE.\n",
    .epilogue =
        "Exit status: 0 nothing to report, 1 findings, 2 usage error or unreadable log.\n"
        "  wwlocator adif log.adi > completed.adi\n"
        "  wwlocator adif --check --station FN31pr log.adi\n"
        "  wwlocator adif --grids --band 6m --from FN31pr --svg 6m.svg log.adi\n",
};

const Option kEdiOptions[] = {
    {.name = "--help", .letter = 'h', .description = "this help"},
    {.name = "--fix", .description = "the log with the computed values, the summary on stderr"},
    {.name = "--cross", .description = "cross-checks the logs of a contest, QSO by QSO"},
    {.name = "--minutes", .argument = "N", .description = "--cross: the time tolerance (10)"},
    {.name = "--void-uniques", .description = "--cross: a call in no other log counts nothing"},
    {.name = "--dupe-penalty",
     .argument = "N",
     .description = "--cross: a duplicate deducts N times its points"},
    {.name = "--json", .description = "--cross: the results as JSON"},
    {.name = "--csv", .description = "--cross: the results as CSV, a row per station"},
    {.name = "--report",
     .argument = "DIR",
     .description = "--cross: each station's UBN report in DIR"},
};

const Command kEdi = {
    .name = "wwlocator edi",
    .synopsis =
        "Usage: wwlocator edi [--fix] FILE\n"
        "       wwlocator edi --cross [--minutes N] [--void-uniques] [--dupe-penalty N]\n"
        "                     [--json | --csv] [--report DIR] FILE... | DIR\n",
    .options = kEdiOptions,
    .about =
        "Scores a REG1TEST contest log (.edi; - for the standard input) by the rule of\n"
        "IARU Region 1: 6-character centres, 111.2 km per degree of great circle, the\n"
        "km truncated, plus 1. Reported on the standard error: a QSO-Points that\n"
        "differs, a bad Rcvd-WWL, a duplicate that claims points, header totals\n"
        "(CQSOs, CQSOP, CToSc, CODXC, [QSORecords;N]) that differ. A summary goes to\n"
        "the standard output.\n",
    .epilogue =
        "Exit status: 0 nothing to report, 1 findings, 2 a usage error or a log that\n"
        "cannot be read; with --cross, 0 every log read, 1 some left out.\n"
        "  wwlocator edi contest.edi\n"
        "  wwlocator edi --fix contest.edi > scored.edi\n"
        "  wwlocator edi --cross --report reports logs/\n",
};

int usage_error(const StandardStreams& streams, const Command& command, std::string_view what) {
    write_error_message(streams.err, {what});
    LogSink err{streams.err, nullptr, true, {}};
    write_log(err, short_usage(command));
    return kExitUsage;
}

int help(const StandardStreams& streams, const Command& command) {
    LogSink out{streams.out, nullptr, false, {}};
    write_log(out, help_text(command, this_build()));
    flush_log(out);
    return kExitDone;
}

// A path as a message shows it; "-" is the standard input.
std::string shown_path(std::string_view path) {
    return path == "-" ? std::string(log_text::kStandardInput) : shown_whole(path);
}

int cannot_read(const StandardStreams& streams, std::string_view path, int error) {
    write_error_message(streams.err,
                        {filled(log_text::kCannotRead, {shown_path(path), error_text(error)})});
    return kExitUsage;
}

int run_adif(const std::string_view* args, int count, const StandardStreams& streams) {
    AdifOptions options;
    std::string_view path = "-";
    bool path_given = false;
    bool help_asked = false;
    std::string_view station;
    bool station_given = false;
    GridsRequest grids;
    ArgumentReader reader(kAdif, args + 1, count - 1);
    Argument argument;
    while (reader.next(argument)) {
        if (argument.option == nullptr) {
            if (path_given)
                return usage_error(streams, kAdif, log_text::kOneFile);
            path = argument.value;
            path_given = true;
            continue;
        }
        const std::string_view name = argument.option->name;
        if (name == "--help") {
            help_asked = true;
        } else if (name == "--check") {
            options.check = true;
        } else if (name == "--fix") {
            options.fix = true;
        } else if (name == "--station") {
            station = argument.value;
            station_given = true;
        } else {
            take_grids_option(argument, grids);
        }
    }
    if (!reader.error().empty())
        return usage_error(streams, kAdif, reader.error());
    if (help_asked)
        return help(streams, kAdif);
    if (options.check && options.fix)
        return usage_error(streams, kAdif, log_text::kCheckOrFix);
    if (station_given) {
        if (decode_maidenhead(station, options.station) != MaidenheadFault::none) {
            write_error_message(streams.err, {filled(log_text::kBadStation, {shown(station)})});
            return kExitUsage;
        }
        options.has_station = true;
    }
    // Without --station, the home station, if one is set; one that cannot
    // be read is told, and the pass goes on without it.
    HomeLookup home;
    if (!station_given) {
        home = look_up_home();
        if (home.status == HomeLookup::faulty)
            write_error_message(streams.err, {home.problem});
        options.has_station = home.status == HomeLookup::found;
        options.station = home.station.cell;
    }
    GridOptions grid_options;
    if (grids.wanted()) {
        const std::string fault = read_grids_request(grids, options, grid_options);
        if (!fault.empty())
            return usage_error(streams, kAdif, fault);
        options.check = true;
    }
    GridCounter counter(grid_options);
    if (grids.wanted())
        options.grids = &counter;
    LogSource in;
    if (!open_log(path, streams.in, in))
        return cannot_read(streams, path, in.error);
    LogSink out{streams.out, nullptr, false, {}};
    LogSink err{streams.err, nullptr, true, {}};
    AdifTotals totals;
    run_adif_scan(in, out, err, options, totals);
    close_log(in);
    if (totals.read_failed)
        return cannot_read(streams, path, in.error);
    if (grids.wanted()) {
        counter.finish();
        return write_grids(counter.totals(), grid_options, grids, streams,
                           totals.findings > 0 ? kExitFailed : kExitDone);
    }
    if (options.check)
        write_adif_summary(totals, out);
    if (options.has_station && !station_given)
        write_error_message(streams.err,
                            {filled(log_text::kHomeStation, {home.station.text, home.source})});
    return totals.findings > 0 ? kExitFailed : kExitDone;
}

int run_edi(const std::string_view* args, int count, const StandardStreams& streams) {
    bool fix = false;
    bool help_asked = false;
    std::vector<std::string_view> paths;
    CrossOptions cross;
    ArgumentReader reader(kEdi, args + 1, count - 1);
    Argument argument;
    while (reader.next(argument)) {
        if (argument.option == nullptr) {
            paths.push_back(argument.value);
        } else if (argument.option->name == "--help") {
            help_asked = true;
        } else if (argument.option->name == "--fix") {
            fix = true;
        } else {
            take_cross_option(argument, cross);
        }
    }
    if (!cross.cross && paths.size() > 1)
        return usage_error(streams, kEdi, log_text::kOneFile);
    if (!reader.error().empty())
        return usage_error(streams, kEdi, reader.error());
    if (help_asked)
        return help(streams, kEdi);
    if (cross.cross || !cross.given.empty())
        return run_edi_cross(paths, fix, cross, streams);
    const std::string_view path = paths.empty() ? std::string_view{} : paths.front();
    if (path.empty())
        return usage_error(streams, kEdi, log_text::kFileMissing);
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
    run_edi_scan(bytes, err, fixed, totals);
    if (!totals.readable) {
        write_error_message(streams.err,
                            {filled(log_text::kNoContestLog, {shown_path(path), totals.problem})});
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

const Command& adif_command() {
    return kAdif;
}

const Command& edi_command() {
    return kEdi;
}

bool is_log_command(std::string_view word) {
    return word == "adif" || word == "edi";
}

int run_log_command(const std::string_view* args, int count, const StandardStreams& streams) {
    return args[0] == "adif" ? run_adif(args, count, streams) : run_edi(args, count, streams);
}

}  // namespace wwl
