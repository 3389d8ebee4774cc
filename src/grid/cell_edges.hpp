// The edges of the cell that holds a position: how far each one is and the
// cell across it. Distances are on the WGS-84 ellipsoid, along the meridian
// to the north and south edges and along the parallel to the east and west
// ones, with the ellipsoid's radii of curvature at the position (within a
// square they agree with the geodesic to a few metres).
#pragma once

#include <string>

#include "grid/maidenhead.hpp"

namespace wwl {

struct CellEdge {
    double metres = 0;
    std::string across;  // the cell on the other side; empty at a pole
};

struct CellEdges {
    std::string locator;
    CellEdge north;
    CellEdge south;
    CellEdge east;
    CellEdge west;
};

// The cell of `length` characters (2 to 10) that holds `point`, and its
// edges. Across the 180th meridian lies the cell at the other end.
CellEdges cell_edges(const GeodeticPoint& point, int length);

// The distance from `point` to the nearest edge of the cell `locator`, in
// metres; 0 when the point is not in it.
double metres_inside(const std::string& locator, const GeodeticPoint& point);

}  // namespace wwl
