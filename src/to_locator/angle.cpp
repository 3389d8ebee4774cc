#include "to_locator/angle.hpp"

#include <cmath>

namespace wwl {

double total_seconds(float degrees, float minutes, float seconds) {
    return static_cast<double>(degrees) * kSecondsPerDegree + static_cast<double>(minutes) * 60 +
           static_cast<double>(seconds);
}

SplitAngle split_angle(float degrees, float minutes, float seconds, double limit) {
    const double total = total_seconds(degrees, minutes, seconds);
    if (std::fabs(total) == limit) {
        const double side = total > 0 ? 1 : -1;
        return {side * (limit / kSecondsPerDegree - 1), side * kSecondsPerDegree};
    }
    // fmod is exact and keeps the sign of the total, so the whole degrees
    // left over are exact too.
    const double rest = std::fmod(total, kSecondsPerDegree);
    return {(total - rest) / kSecondsPerDegree, rest};
}

SplitPosition split_typed_position(const ToLocatorState& t) {
    return {split_angle(t.lat_degrees, t.lat_minutes, t.lat_seconds, kLatitudeLimit),
            split_angle(t.lon_degrees, t.lon_minutes, t.lon_seconds, kLongitudeLimit)};
}

}  // namespace wwl
