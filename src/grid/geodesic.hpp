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

// Whether two points are one: the same latitude and longitude, or the same
// pole, or the 180th meridian written as 180 W and as 180 E. Between a
// point and itself there is no bearing.
bool is_same_point(const GeodeticPoint& a, const GeodeticPoint& b);

// Whether this build can solve a geodesic.
bool geodesic_available();

// The path from `from` to `to`; false when geodesic_available() is not.
// The long path follows the same geodesic the other way from `from`, for
// the rest of one circuit of it, to the latitude of `to`.
bool solve_geodesic(const GeodeticPoint& from, const GeodeticPoint& to, GeodesicPath& path);

// Room enough for a path of any length sampled every 100 km.
inline constexpr int kMaxPathSamples = 256;

// Points along the short path from `from` to `to`, both ends included,
// evenly spaced and no two neighbours more than `spacing_km` apart (as
// near to it as `room` points allow), longitudes from -180 to 180. Gives
// how many it wrote, 2 at least; 0 when geodesic_available() is not.
int sample_geodesic(const GeodeticPoint& from, const GeodeticPoint& to, double spacing_km,
                    GeodeticPoint* points, int room);

}  // namespace wwl
