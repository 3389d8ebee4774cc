#include "logs/world_map.hpp"

#include <cstdint>

namespace wwl {

namespace {

#include "logs/world_map.inc"

}  // namespace

std::span<const WorldPath> world_land_rings() {
    return kLandRings;
}

std::span<const WorldPath> world_borders() {
    return kBorderLines;
}

void world_path_points(const WorldPath& path, std::vector<GeodeticPoint>& points) {
    points.clear();
    int lon = 0, lat = 0;
    for (std::int32_t i = 0; i < path.count; ++i) {
        const auto at = static_cast<std::size_t>(path.start + i) * 2;
        lon += kWorldSteps[at];
        lat += kWorldSteps[at + 1];
        points.push_back({static_cast<double>(lat) / kWorldUnitsPerDegree,
                          static_cast<double>(lon) / kWorldUnitsPerDegree});
    }
}

}  // namespace wwl
