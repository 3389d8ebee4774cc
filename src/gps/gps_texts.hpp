// The GPS mode's texts, in one place.
#pragma once

#include <string_view>

namespace wwl::gps_text {

inline constexpr std::string_view kTitle = " wwlocator GPS";
inline constexpr std::string_view kGpsdAt = "gpsd {} ";
inline constexpr std::string_view kKeys = " q or Ctrl+C: quit";
inline constexpr std::string_view kWaiting = "waiting for the first fix";
inline constexpr std::string_view kCurrent = "CURRENT";
inline constexpr std::string_view kStaleNoFix = "STALE: no fix";
inline constexpr std::string_view kStaleOld = "STALE: last fix {} s ago";
inline constexpr std::string_view kConnecting = "connecting to gpsd at {}";
inline constexpr std::string_view kRetrying = "trying again every 3 seconds";
inline constexpr std::string_view kPosition = "Position";
inline constexpr std::string_view kFix = "Fix";
inline constexpr std::string_view kFixNone = "none";
inline constexpr std::string_view kFix2d = "2D";
inline constexpr std::string_view kFix3d = "3D";
// The fix and how long ago it came: "3D, 2 s ago".
inline constexpr std::string_view kFixAge = "{}, {} s ago";
inline constexpr std::string_view kEdgesOf = "Edges of {}";
inline constexpr std::string_view kNorth = "north";
inline constexpr std::string_view kSouth = "south";
inline constexpr std::string_view kEast = "east";
inline constexpr std::string_view kWest = "west";
inline constexpr std::string_view kPole = "(pole)";
inline constexpr std::string_view kCrossings = "Crossings";
inline constexpr std::string_view kTarget = "Target";

// Messages of the link to gpsd, filled with the address (HOST:PORT) and why.
inline constexpr std::string_view kCannotReach = "cannot reach gpsd at {}: {}";
inline constexpr std::string_view kLost = "lost gpsd at {}: {}";
inline constexpr std::string_view kClosed = "the connection was closed";
inline constexpr std::string_view kNotInBuild = "--gps is not in this build (no gpsd client)";

}  // namespace wwl::gps_text
