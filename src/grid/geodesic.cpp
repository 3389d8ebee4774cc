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

bool is_same_point(const GeodeticPoint& a, const GeodeticPoint& b) {
    if (a.latitude_deg != b.latitude_deg)
        return false;
    const double apart = std::fabs(a.longitude_deg - b.longitude_deg);
    return apart == 0 || apart == 360 || std::fabs(a.latitude_deg) == 90;
}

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

int sample_geodesic(const GeodeticPoint& from, const GeodeticPoint& to, double spacing_km,
                    GeodeticPoint* points, int room) {
    if (room < 2)
        return 0;
    const GeographicLib::GeodesicLine line = GeographicLib::Geodesic::WGS84().InverseLine(
        from.latitude_deg, from.longitude_deg, to.latitude_deg, to.longitude_deg);
    const double length_km = line.Distance() / 1000.0;
    const double wanted = std::ceil(length_km / spacing_km);
    const int segments = wanted < 1 ? 1 : wanted > room - 1 ? room - 1 : static_cast<int>(wanted);
    points[0] = from;
    for (int i = 1; i < segments; ++i) {
        double lat = 0;
        double lon = 0;
        line.Position(line.Distance() * i / segments, lat, lon);
        points[i] = GeodeticPoint{lat, lon};
    }
    points[segments] = to;
    return segments + 1;
}

#else

bool geodesic_available() {
    return false;
}

bool solve_geodesic(const GeodeticPoint&, const GeodeticPoint&, GeodesicPath&) {
    return false;
}

int sample_geodesic(const GeodeticPoint&, const GeodeticPoint&, double, GeodeticPoint*, int) {
    return 0;
}

#endif

}  // namespace wwl
