// The world the map of `adif --grids --svg` is drawn on: Natural Earth's
// land and the borders between its countries (world_map.inc, written by
// tools/world-map). Only that map reads it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "grid/maidenhead.hpp"

namespace wwl {

// A path of the world: where its points start among the steps, and how many.
struct WorldPath {
    std::int32_t start = 0;
    std::int32_t count = 0;
};

// The land's rings (each closed, its last point back to its first) and the
// borders, open lines.
std::span<const WorldPath> world_land_rings();
std::span<const WorldPath> world_borders();

// The points of `path`, in degrees, into `points` (emptied first).
void world_path_points(const WorldPath& path, std::vector<GeodeticPoint>& points);

}  // namespace wwl
