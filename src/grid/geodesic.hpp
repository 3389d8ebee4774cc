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

// A short path found quickly, with bounds on how far each figure can be
// from GeographicLib's: the distance, the initial bearing (-180 to 180) and
// the length of one whole circuit of the geodesic.
struct QuickGeodesic {
    double distance_m = 0;
    double bearing_deg = 0;
    double circuit_m = 0;
    double distance_error_m = 0;
    double bearing_error_deg = 0;
    double circuit_error_m = 0;
};

// Vincenty's inverse iteration on WGS-84, in any build. False where it does
// not answer: at a pole, within 5.7 degrees of arc of the antipode, for a
// point and itself, or where it does not converge.
bool solve_geodesic_quickly(const GeodeticPoint& from, const GeodeticPoint& to,
                            QuickGeodesic& quick);

// The path from `from` to `to`; false when geodesic_available() is not.
// The long path follows the same geodesic the other way from `from`, for
// the rest of one circuit of it, to the latitude of `to`. The figures are
// GeographicLib's wherever they can show: the quick solver answers where
// each of them lies farther than its bound from a rounding tie of the
// text (a multiple of half a metre, which takes in the metre's ties and the
// 0.1 km's, and an odd multiple of 0.005 degree), and GeographicLib the rest.
bool solve_geodesic(const GeodeticPoint& from, const GeodeticPoint& to, GeodesicPath& path);

// The path as GeographicLib alone gives it, each time; false when
// geodesic_available() is not.
bool solve_geodesic_exactly(const GeodeticPoint& from, const GeodeticPoint& to, GeodesicPath& path);

// Room enough for a path of any length sampled every 100 km.
inline constexpr int kMaxPathSamples = 256;

// Points along the short path from `from` to `to`, both ends included,
// evenly spaced and no two neighbours more than `spacing_km` apart (as
// near to it as `room` points allow), longitudes from -180 to 180. Gives
// how many it wrote, 2 at least; 0 when geodesic_available() is not.
int sample_geodesic(const GeodeticPoint& from, const GeodeticPoint& to, double spacing_km,
                    GeodeticPoint* points, int room);

}  // namespace wwl
