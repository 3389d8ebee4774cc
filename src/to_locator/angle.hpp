// A typed angle (degrees, minutes, seconds, each with its own sign) as one
// count of seconds, and that count split into whole degrees and the rest.
#pragma once

#include "to_locator/state.hpp"

namespace wwl {

inline constexpr double kSecondsPerDegree = 3600;
// The largest angle that makes sense on each axis, in seconds.
inline constexpr double kLatitudeLimit = 90 * kSecondsPerDegree;
inline constexpr double kLongitudeLimit = 180 * kSecondsPerDegree;

// degrees x 3600 + minutes x 60 + seconds. A double holds it exactly for any
// input of practical size, which single precision does not.
double total_seconds(float degrees, float minutes, float seconds);

// An angle as whole degrees toward 0 and the seconds beyond them; both carry
// the angle's sign and |seconds| < 3600. The one exception is an angle of
// exactly the axis limit (the poles, the antimeridian): it is taken as the
// far edge of the last whole degree before the limit, 89 or 179 degrees and
// 3600 seconds, so that it falls in the outermost subsquare.
struct SplitAngle {
    double degrees = 0;
    double seconds = 0;
};

SplitAngle split_angle(float degrees, float minutes, float seconds, double limit);

// The two typed angles of a pass, split. Every computing step starts from
// this, so that none of them depends on what another one wrote.
struct SplitPosition {
    SplitAngle lat, lon;
};

SplitPosition split_typed_position(const ToLocatorState& typed);

}  // namespace wwl
