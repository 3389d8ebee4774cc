// The home station on the command line: `wwlocator station` shows it,
// `wwlocator station set PLACE` sets it; --from-home measures from it, and
// --rotate turns the rotator to a distance's bearing.
#pragma once

#include <string_view>

#include "cli/query.hpp"
#include "options/options.hpp"
#include "process/streams.hpp"
#include "rotator/rotator.hpp"
#include "station/station.hpp"

namespace wwl {

const Command& station_command();

bool is_station_command(std::string_view word);

// `args` from "station" on.
int run_station_command(const std::string_view* args, int count, const StandardStreams& streams);

// The home station as the first place of a distance (its text in `home`,
// which `place` points into); kExitDone, or the exit status after the
// message that tells why there is none.
int read_home_place(const StandardStreams& streams, HomeStation& home, Place& place);

// Turns the rotator at `address` to the bearing of the distance `query`
// (its long path's with `long_path`) and tells how it went; the exit status.
int turn_to_distance(const StandardStreams& streams, const Query& query, bool long_path,
                     const RotatorAddress& address);

}  // namespace wwl
