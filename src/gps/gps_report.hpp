// One position report of gpsd, as the GPS mode uses it: the fix's mode, the
// position and the time the receiver gave it.
#pragma once

#include "grid/maidenhead.hpp"

namespace wwl {

// gpsd's modes: 0 not seen yet, 1 no fix, 2 a 2D fix, 3 a 3D fix.
inline constexpr int kNoFix = 1;
inline constexpr int kFix2d = 2;
inline constexpr int kFix3d = 3;

struct GpsReport {
    int mode = 0;
    bool has_position = false;
    GeodeticPoint position;
    // UTC, seconds since 1970; the receiver's time of the fix when it gave
    // one (`timed`), else the computer's time when the report arrived.
    double time = 0;
    bool timed = false;
    // gpsd's status 8: a receiver in demo mode, whose positions are made up.
    bool simulated = false;
};

// gpsd's status of a receiver in demo mode.
inline constexpr int kStatusSimulated = 8;

// A report that places the receiver: a 2D or 3D fix with its position, not
// a simulated one.
constexpr bool is_fix(const GpsReport& report) {
    return report.mode >= kFix2d && report.has_position && !report.simulated;
}

}  // namespace wwl
