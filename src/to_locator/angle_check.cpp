#include "to_locator/angle_check.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "grid/position_to_locator.hpp"

namespace wwl {

namespace {

// The sign bit decides, so that "-0" degrees followed by 30 minutes cannot
// slip into the other hemisphere unnoticed.
bool is_negative(float v) {
    return std::signbit(v);
}
bool is_positive(float v) {
    return !std::signbit(v) && v != 0;
}

bool signs_disagree(std::span<const float> earlier, float value) {
    bool disagree = false;
    for (const float e : earlier) {
        if ((is_negative(value) && is_positive(e)) || (is_positive(value) && is_negative(e)))
            disagree = true;
    }
    return disagree;
}

bool out_of_range(std::span<const float> earlier, float value, double limit) {
    const bool is_minutes_or_seconds = !earlier.empty();
    if (is_minutes_or_seconds && std::fabs(value) >= 60)
        return true;
    // The angle so far: the numbers not typed yet count as 0.
    std::array<float, 3> parts{};
    const std::size_t typed = std::min(earlier.size(), parts.size() - 1);
    std::copy_n(earlier.begin(), typed, parts.begin());
    parts[typed] = value;
    return std::fabs(total_seconds(parts[0], parts[1], parts[2])) > limit;
}

}  // namespace

std::optional<std::string_view> refusal_of_angle_number(std::span<const float> earlier, float value,
                                                        double limit) {
    if (signs_disagree(earlier, value))
        return kSignsDisagree;
    if (out_of_range(earlier, value, limit))
        return kOutOfRange;
    return std::nullopt;
}

}  // namespace wwl
