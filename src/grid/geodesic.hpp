// Distance and bearings between two points on the WGS-84 ellipsoid, over
// GeographicLib's geodesic. Built without GeographicLib, nothing is solved.
#pragma once

#include "grid/maidenhead.hpp"

namespace wwl {

struct GeodesicPath {
    double distance_km = 0;            // short path
    double bearing_deg = 0;            // initial bearing from true North, 0 <= b < 360
    double long_path_km = 0;           // the rest of the same geodesic's circuit
    double long_path_bearing_deg = 0;  // the short path's bearing turned round
};

// Whether this build can solve a geodesic.
bool geodesic_available();

// The path from `from` to `to`; false when geodesic_available() is not.
// The long path follows the same geodesic the other way from `from`, for
// the rest of one circuit of it, to the latitude of `to`.
bool solve_geodesic(const GeodeticPoint& from, const GeodeticPoint& to, GeodesicPath& path);

}  // namespace wwl
