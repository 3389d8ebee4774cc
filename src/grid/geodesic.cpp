#include "grid/geodesic.hpp"

#if WWLOCATOR_HAVE_GEOGRAPHICLIB
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#endif

#include <cmath>

namespace wwl {

namespace {

[[maybe_unused]] double bearing_in_range(double degrees) {
    double b = std::fmod(degrees, 360.0);
    if (b < 0)
        b += 360.0;
    // -1e-20 + 360 rounds to 360; -0 is 0.
    return b >= 360.0 ? 0.0 : b + 0.0;
}

}  // namespace

#if WWLOCATOR_HAVE_GEOGRAPHICLIB

bool geodesic_available() {
    return true;
}

bool solve_geodesic(const GeodeticPoint& from, const GeodeticPoint& to, GeodesicPath& path) {
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    double s12 = 0;
    double azi1 = 0;
    double azi2 = 0;
    wgs84.Inverse(from.latitude_deg, from.longitude_deg, to.latitude_deg, to.longitude_deg, s12,
                  azi1, azi2);
    // One whole circuit of the geodesic: 360 degrees of arc on the
    // auxiliary sphere, along the same line from `from`. Only its length is
    // asked for, which spares the line the series of its positions.
    const GeographicLib::GeodesicLine line(wgs84, from.latitude_deg, from.longitude_deg, azi1,
                                           GeographicLib::Geodesic::DISTANCE);
    double lat = 0;
    double lon = 0;
    double azi = 0;
    double circuit = 0;
    double m12 = 0;
    double M12 = 0;
    double M21 = 0;
    double S12 = 0;
    line.GenPosition(true, 360.0, GeographicLib::Geodesic::DISTANCE, lat, lon, azi, circuit, m12,
                     M12, M21, S12);
    path.distance_km = s12 / 1000.0;
    path.bearing_deg = bearing_in_range(azi1);
    path.long_path_km = (circuit - s12) / 1000.0;
    path.long_path_bearing_deg = bearing_in_range(azi1 + 180.0);
    return true;
}

#else

bool geodesic_available() {
    return false;
}

bool solve_geodesic(const GeodeticPoint&, const GeodeticPoint&, GeodesicPath&) {
    return false;
}

#endif

}  // namespace wwl
