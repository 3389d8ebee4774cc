// The GPS mode's target (`--target PLACE`): its distance and short-path
// bearing from the current fix, and the texts the screen and the lines give
// them. No I/O.
#pragma once

#include <string>
#include <string_view>

#include "grid/maidenhead.hpp"

namespace wwl {

struct GpsTarget {
    // As the lines, the screen and the JSON objects name it: a locator as
    // logs write it ("JN45ab"), or a position in decimal degrees, one word
    // ("52.542500,13.501800").
    std::string name;
    GeodeticPoint point;  // the position, or the centre of the locator's cell
};

// Reads a place (a locator or a position, in every form the command line
// takes) as the target; false, with why, when it is none.
bool read_gps_target(std::string_view text, GpsTarget& target, std::string& error);

struct TargetPath {
    double distance_km = 0;
    double bearing_deg = 0;   // from true North, short path
    bool same_point = false;  // no bearing
};

// The path from `from` to the target; false when the build solves no
// geodesic.
bool path_to_target(const GeodeticPoint& from, const GpsTarget& target, TargetPath& path);

// "712.345 km 187.32 deg", or "0.000 km; same point".
std::string target_path_text(const TargetPath& path);

// The members of a JSON object that tell the target and its path, each
// after a comma: ,"target":"JN45ab","target_km":712.345,"target_bearing_deg":187.32
// (null for what is not known: without a fix, the bearing to the same point).
std::string target_json_members(const GpsTarget& target, const TargetPath* path);

// The beam on the target (--rotate): the bearing the rotator was last sent
// to, and when. A rotator wears: it turns at most once every
// kBeamTurnSeconds, and not for a change under kBeamLeastTurnDeg.
struct BeamTurn {
    bool turned = false;  // none yet
    double bearing_deg = 0;
    double at = 0;  // seconds, the caller's steady clock
};
inline constexpr double kBeamTurnSeconds = 5;
inline constexpr double kBeamLeastTurnDeg = 2;

// Whether the beam is to turn to `bearing_deg` at `now`.
bool beam_turns(const BeamTurn& last, double bearing_deg, double now);

}  // namespace wwl
