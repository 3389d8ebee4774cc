#include "cli/station_command.hpp"

#include "cli/answer.hpp"
#include "cli/command_line.hpp"
#include "grid/geodesic.hpp"
#include "process/exit_status.hpp"
#include "process/fd_io.hpp"
#include "process/message.hpp"
#include "station/station_files.hpp"
#include "text/decimal.hpp"
#include "text/message_text.hpp"

namespace wwl {

namespace {

const Option kStationOptions[] = {
    {.name = "--help", .letter = 'h', .description = "this help"},
};

const Command kStation = {
    .name = "wwlocator station",
    .synopsis = "Usage: wwlocator station [set LOCATOR | set LAT LON]\n",
    .options = kStationOptions,
    .about =
        "The home station, that --from-home and --rotate measure from and that\n"
        "wwlocator adif takes for the records without MY_GRIDSQUARE: shown, or set\n"
        "with set. It is kept in $XDG_CONFIG_HOME/wwlocator/config (else in\n"
        "~/.config/wwlocator/config; on Windows %APPDATA%\\wwlocator\\config) as one\n"
        "line, station = LOCATOR or station = LAT LON; WWLOCATOR_STATION in the\n"
        "environment goes over it.\n",
    .epilogue =
        "Exit status: 0 done, 1 no station set or a configuration that cannot be read,\n"
        "2 a usage error or a value that is neither a locator nor a position.\n"
        "  wwlocator station set JN45ab; wwlocator --from-home FN31pr --rotate\n",
};

constexpr std::string_view kNoHome =
    "no home station: wwlocator station set LOCATOR sets one (in {})";

int usage_error(const StandardStreams& streams, std::string_view what) {
    write_error_message(streams.err, {what});
    write_message(streams.err, short_usage(kStation));
    return kExitUsage;
}

std::string fixed(double value, int decimals) {
    char text[kDecimalRoom];
    return std::string(text, write_fixed(text, value, decimals));
}

// Where the configuration is, as a message names it.
std::string config_place() {
    const std::string path = station_file_path(station_places());
    return path.empty() ? std::string("no place: neither XDG_CONFIG_HOME nor HOME is set") : path;
}

int show_station(const StandardStreams& streams) {
    const HomeLookup lookup = look_up_home();
    if (lookup.status == HomeLookup::faulty) {
        write_error_message(streams.err, {lookup.problem});
        return kExitFailed;
    }
    if (lookup.status == HomeLookup::none) {
        write_error_message(streams.err, {filled(kNoHome, {config_place()})});
        return kExitFailed;
    }
    write_output(streams.out, lookup.station.text + "\n");
    return kExitDone;
}

int set_station(const StandardStreams& streams, const std::string_view* words, int count) {
    std::string line;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            line += ' ';
        line += words[i];
    }
    Query query;
    Refusal refusal;
    if (count == 0)
        return usage_error(streams, "station set takes a locator or a position");
    if (!parse_query_line(line, query, refusal))
        return refused(streams, refusal);
    if (query.kind == QueryKind::distance)
        return usage_error(streams, "station set takes one place: a locator or a position");
    // A position is kept in decimal degrees, whatever form it came in.
    const std::string value = query.kind == QueryKind::locator
                                  ? std::string(query.first.text)
                                  : fixed(query.first.point.latitude_deg, 6) + " " +
                                        fixed(query.first.point.longitude_deg, 6);
    HomeStation station;
    Refusal unread;
    if (!read_station_value(value, station, unread))
        return usage_error(streams, "station set takes a locator or a position");
    std::string path;
    std::string problem;
    if (!save_home(station, path, problem)) {
        write_error_message(streams.err, {problem});
        return kExitFailed;
    }
    write_output(streams.out, filled("home station {}, in {}\n", {station.text, path}));
    if (!environment_value(kStationVariable).empty())
        write_error_message(streams.err,
                            {kStationVariable, " is set, and goes over the file where it is"});
    return kExitDone;
}

}  // namespace

const Command& station_command() {
    return kStation;
}

bool is_station_command(std::string_view word) {
    return word == "station";
}

int run_station_command(const std::string_view* args, int count, const StandardStreams& streams) {
    std::string_view words[8];
    int word_count = 0;
    bool help = false;
    ArgumentReader reader(kStation, args + 1, count - 1);
    Argument argument;
    while (reader.next(argument)) {
        if (argument.option != nullptr) {
            help = true;
            continue;
        }
        if (word_count == 8)
            return usage_error(streams, "too many arguments");
        words[word_count++] = argument.value;
    }
    if (!reader.error().empty())
        return usage_error(streams, reader.error());
    if (help) {
        write_output(streams.out, help_text(kStation, this_build()));
        return kExitDone;
    }
    if (word_count == 0)
        return show_station(streams);
    if (words[0] != "set")
        return usage_error(streams, "station takes nothing, or set and a place");
    return set_station(streams, words + 1, word_count - 1);
}

int read_home_place(const StandardStreams& streams, HomeStation& home, Place& place) {
    HomeLookup lookup = look_up_home();
    if (lookup.status == HomeLookup::faulty) {
        write_error_message(streams.err, {lookup.problem});
        return kExitFailed;
    }
    if (lookup.status == HomeLookup::none) {
        write_error_message(streams.err, {filled(kNoHome, {config_place()})});
        return kExitUsage;
    }
    // The station was read as a query's place is: the same place.
    home = std::move(lookup.station);
    place.is_locator = home.is_locator;
    place.text = home.text;
    place.cell = home.cell;
    place.point = home.point;
    return kExitDone;
}

int turn_to_distance(const StandardStreams& streams, const Query& query, bool long_path,
                     const RotatorAddress& address) {
    GeodesicPath path;
    const GeodeticPoint from = place_point(query.first);
    const GeodeticPoint to = place_point(query.second);
    if (is_same_point(from, to)) {
        write_error_message(streams.err, {"the same point has no bearing: the rotator stays"});
        return kExitFailed;
    }
    if (!solve_geodesic(from, to, path)) {
        write_error_message(streams.err, {"this build computes no bearing (no GeographicLib)"});
        return kExitFailed;
    }
    const double bearing = long_path ? path.long_path_bearing_deg : path.bearing_deg;
    catch_break_signal();
    Rotctld rotator(address);
    std::string problem;
    TurnProgress progress;
    TurnEnd end = TurnEnd::failed;
    const bool terminal = is_terminal(streams.out);
    std::size_t shown = 0;  // the width of the bar on the terminal
    const auto watch = [&](const TurnProgress& now) {
        if (!terminal)
            return;
        std::string bar = "\r" + turn_bar(now);
        const std::size_t width = bar.size();
        if (bar.size() < shown)
            bar.append(shown - bar.size(), ' ');
        shown = width;
        write_output(streams.out, bar);
    };
    if (rotator.open(problem))
        end = turn_rotator(rotator, bearing, watch, progress, problem);
    else if (rotator.broken())
        end = TurnEnd::broken;
    if (terminal && shown > 0)
        write_output(streams.out, "\r" + std::string(shown, ' ') + "\r");
    int status = kExitDone;
    switch (end) {
        case TurnEnd::arrived:
            write_output(streams.out, turn_done_line(progress, bearing) + "\n");
            break;
        case TurnEnd::stopped:
            write_error_message(streams.err,
                                {filled("the rotator stopped at {} deg, short of {} deg",
                                        {fixed(progress.now, 1), fixed(progress.target, 1)})});
            status = kExitFailed;
            break;
        case TurnEnd::broken:
            rotator.stop();
            write_error_message(streams.err, {filled("Ctrl+C: the rotator at {} was told to stop",
                                                     {rotator_address_text(address)})});
            status = kExitBreak;
            break;
        case TurnEnd::failed:
            write_error_message(streams.err, {problem});
            status = kExitFailed;
            break;
    }
    release_break_signal();
    return status;
}

}  // namespace wwl
