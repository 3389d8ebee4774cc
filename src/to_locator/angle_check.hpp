// The check of each number of an angle as it is typed: the three numbers of
// one angle share one sign, minutes and seconds stay below 60, and the angle
// stays within its axis.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace wwl {

inline constexpr std::string_view kSignsDisagree = "Los signos no coinciden";
inline constexpr std::string_view kOutOfRange = "Valor fuera de rango";

// The refusal of `value` as the next number of an angle, or nothing when it
// is accepted. `earlier` holds the numbers of the same angle already
// accepted in this entry, degrees first; `limit` is the axis limit in
// seconds. A typed -0 counts as negative here, a plain 0 has no sign.
std::optional<std::string_view> refusal_of_angle_number(std::span<const float> earlier, float value,
                                                        double limit);

}  // namespace wwl
