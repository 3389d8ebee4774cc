// The GPS mode's arguments: `--gps [HOST[:PORT]]` and its options, read
// into plain values. No I/O.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gps/gps_target.hpp"
#include "gps/tracker.hpp"
#include "options/options.hpp"
#include "rotator/rotator.hpp"

namespace wwl {

inline constexpr int kGpsdPort = 2947;

struct GpsOptions {
    std::string host = "localhost";
    int port = kGpsdPort;
    bool json = false;                // one JSON object a line in place of the plain lines
    double every = 0;                 // seconds between the JSON reports of the position; 0: none
    double settle = 2;                // seconds a new cell must hold before it counts
    int precision = 6;                // the locator whose edges count: 4 or 6 characters
    std::optional<GpsTarget> target;  // its distance and bearing told too
    // --rotate: the beam follows the target through rotctld at `rotator`.
    bool rotate = false;
    RotatorAddress rotator;
};

// Whether the arguments ask for the GPS mode: one of them is `--gps`.
bool gps_mode_requested(const std::string_view* args, int count);

// The GPS mode's options, `--gps` aside.
const Command& gps_command();

enum class GpsArguments {
    run,      // read into the options
    help,     // -h or --help: the help asked for
    refused,  // a value refused: `error` tells why
    misused,  // a usage error: `error`, and then the short usage, tell it
};

// Reads the arguments of the GPS mode, the first `--gps` among them.
GpsArguments parse_gps_options(const std::string_view* args, int count, GpsOptions& options,
                               std::string& error);

// The tracker's settings the options give.
TrackerSettings tracker_settings(const GpsOptions& options);

// "HOST:PORT" as it is told in messages ("[::1]:2947" for an IPv6 address),
// the host shown as a message shows input.
std::string gpsd_address(const GpsOptions& options);

}  // namespace wwl
