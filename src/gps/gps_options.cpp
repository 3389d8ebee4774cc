#include "gps/gps_options.hpp"

#include <algorithm>
#include <vector>

#include "net/address.hpp"
#include "text/decimal.hpp"
#include "text/message_text.hpp"
#include "text/shown_input.hpp"

namespace wwl {

namespace {

constexpr std::string_view kPrecisions[] = {"4", "6"};

const Option kGpsOptions[] = {
    {.name = "--help", .letter = 'h', .description = "this help"},
    {.name = "--json", .description = "one JSON object a line: crossing, stale, current"},
    {.name = "--every",
     .argument = "SECONDS",
     .description = "with --json, the position every SECONDS too"},
    {.name = "--settle",
     .argument = "SECONDS",
     .description = "how long a new cell must hold to count (2; 0 at once)"},
    {.name = "--precision",
     .values = kPrecisions,
     .description = "crossings of squares (4) or subsquares (6, by default)"},
    {.name = "--target",
     .argument = "PLACE",
     .description = "the distance and bearing to PLACE from the fix too"},
    {.name = "--rotate",
     .optional_argument = "HOST[:PORT]",
     .description = "the beam on --target through rotctld (localhost:4533)"},
};

const Command kGps = {
    .name = "wwlocator --gps",
    .synopsis =
        "Usage: wwlocator --gps [HOST[:PORT]] [--settle SECONDS] [--precision 4|6]\n"
        "       [--target PLACE [--rotate[=HOST[:PORT]]]] [--json [--every SECONDS]]\n",
    .options = kGpsOptions,
    .about =
        "The live locator from a GPS receiver through gpsd, at localhost:2947 unless\n"
        "HOST[:PORT] says otherwise (an IPv6 address in brackets: [::1]:2947). On a\n"
        "terminal a screen of its own, which q or Ctrl+C ends; otherwise one line per\n"
        "crossing into a new cell: the time, the old locator and the new one. PLACE is\n"
        "a locator or a position (52.5425,13.5018), as the command line takes them.\n",
    .epilogue =
        "Exit status: 0 after q, 130 after Ctrl+C, 1 when gpsd cannot be reached or\n"
        "goes away (not on a terminal, where it is tried again), 2 a usage error.\n"
        "  wwlocator --gps 127.0.0.1:2947 >> crossings.log\n"
        "  wwlocator --gps --json --every 10\n",
};

bool read_number(std::string_view text, double& value) {
    return !text.empty() && read_double(text, value) == text.size();
}

// HOST, HOST:PORT, [IPV6] or [IPV6]:PORT.
bool read_address(std::string_view text, GpsOptions& options) {
    NetAddress read{options.host, options.port};
    if (!read_net_address(text, read))
        return false;
    options.host = read.host;
    options.port = read.port;
    return true;
}

// An argument in quotes, as a message shows input.
std::string quoted(std::string_view text) {
    std::string line = "\"";
    append_shown(line, text);
    line += '"';
    return line;
}

}  // namespace

bool gps_mode_requested(const std::string_view* args, int count) {
    for (int i = 0; i < count; ++i)
        if (args[i] == "--gps")
            return true;
    return false;
}

const Command& gps_command() {
    return kGps;
}

GpsArguments parse_gps_options(const std::string_view* args, int count, GpsOptions& options,
                               std::string& error) {
    // The word that asked for the mode is none of its options.
    std::vector<std::string_view> rest(args, args + count);
    if (const auto gps = std::find(rest.begin(), rest.end(), "--gps"); gps != rest.end())
        rest.erase(gps);
    bool help = false;
    bool address_given = false;
    bool every_given = false;
    ArgumentReader reader(kGps, rest.data(), static_cast<int>(rest.size()));
    Argument argument;
    while (reader.next(argument)) {
        if (argument.option == nullptr) {
            if (address_given) {
                error = "one gpsd address at a time";
                return GpsArguments::misused;
            }
            if (!read_address(argument.value, options)) {
                error = quoted(argument.value) +
                        " is not a gpsd address: HOST, HOST:PORT or [IPV6]:PORT";
                return GpsArguments::refused;
            }
            address_given = true;
            continue;
        }
        const std::string_view name = argument.option->name;
        if (name == "--help") {
            help = true;
        } else if (name == "--json") {
            options.json = true;
        } else if (name == "--every" || name == "--settle") {
            double seconds = 0;
            if (!read_number(argument.value, seconds) || !(seconds >= 0) || seconds > 86400 ||
                (name == "--every" && seconds <= 0)) {
                error = std::string(name) + " takes a number of seconds" +
                        (name == "--every" ? " above 0" : "") + ", up to 86400";
                return GpsArguments::refused;
            }
            if (name == "--every") {
                options.every = seconds;
                every_given = true;
            } else {
                options.settle = seconds;
            }
        } else if (name == "--precision") {
            options.precision = argument.value == "4" ? 4 : 6;
        } else if (name == "--target") {
            GpsTarget target;
            if (!read_gps_target(argument.value, target, error))
                return GpsArguments::refused;
            options.target = target;
        } else if (name == "--rotate") {
            options.rotate = true;
            if (!read_rotator_address(argument.value, options.rotator)) {
                error = filled("{} is not rotctld's address: HOST, HOST:PORT or [IPV6]:PORT",
                               {quoted(argument.value)});
                return GpsArguments::refused;
            }
        }
    }
    if (!reader.error().empty()) {
        error = reader.error();
        return GpsArguments::misused;
    }
    if (help)
        return GpsArguments::help;
    if (options.rotate && !options.target) {
        error = "--rotate goes with --target";
        return GpsArguments::misused;
    }
    if (every_given && !options.json) {
        error = "--every goes with --json";
        return GpsArguments::misused;
    }
    return GpsArguments::run;
}

std::string gpsd_address(const GpsOptions& options) {
    return net_address_text(NetAddress{options.host, options.port});
}

TrackerSettings tracker_settings(const GpsOptions& options) {
    TrackerSettings settings;
    settings.length = options.precision;
    settings.settle_seconds = options.settle;
    return settings;
}

}  // namespace wwl
