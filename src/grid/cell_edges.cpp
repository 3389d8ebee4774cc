/*
 * Measures how far a point lies from the edges of a Maidenhead cell and names the cells across
 * them. Both public functions decode a locator to a cell, turn its ticks into degrees with
 * bounds_of, and multiply differences in degrees by the metres per degree that scale_at gives at
 * the point's latitude. No state is kept between calls.
 */
#include "grid/cell_edges.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wwl {

namespace {

constexpr double kSemiMajorAxis = 6378137.0;       // WGS-84, metres
constexpr double kFlattening = 1 / 298.257223563;  // WGS-84
constexpr double kEccentricitySquared = kFlattening * (2 - kFlattening);

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// Metres per degree of latitude (the meridian's radius of curvature) and
// of longitude (the parallel's radius) at latitude `latitude_deg`.
struct Scale {
    double north;
    double east;
};

// Takes the two radii of curvature from w = 1 - e^2 sin^2(latitude); passing a radius through
// radians gives the arc length of one degree. At the equator w is 1, which makes a degree about
// 110574 m north and 111319 m east.
Scale scale_at(double latitude_deg) {
    const double s = std::sin(radians(latitude_deg));
    const double w = 1 - kEccentricitySquared * s * s;
    const double meridian = kSemiMajorAxis * (1 - kEccentricitySquared) / (w * std::sqrt(w));
    const double normal = kSemiMajorAxis / std::sqrt(w);
    return Scale{radians(meridian), radians(normal * std::cos(radians(latitude_deg)))};
}

struct Bounds {
    double west;  // degrees
    double east;
    double south;
    double north;
};

// Ticks count from 180 W and 90 S, so a west edge 190 degrees' worth of ticks along is 10 E. The
// divisors are doubles to keep the fraction of a degree.
Bounds bounds_of(const MaidenheadCell& cell) {
    const double lon = static_cast<double>(kLongitudeTicksPerDegree);
    const double lat = static_cast<double>(kLatitudeTicksPerDegree);
    return Bounds{cell.west / lon - 180, (cell.west + cell.width) / lon - 180,
                  cell.south / lat - 90, (cell.south + cell.height) / lat - 90};
}

std::string locator_at(double latitude, double longitude, int length) {
    char text[kMaxMaidenheadLength];
    if (!encode_maidenhead(GeodeticPoint{latitude, longitude}, length, text))
        return {};
    return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace

CellEdges cell_edges(const GeodeticPoint& point, int length) {
    CellEdges edges;
    edges.locator = locator_at(point.latitude_deg, point.longitude_deg, length);
    MaidenheadCell cell;
    if (edges.locator.empty() || decode_maidenhead(edges.locator, cell) != MaidenheadFault::none)
        return edges;
    const Bounds b = bounds_of(cell);
    const Scale scale = scale_at(point.latitude_deg);
    // Clamping keeps the four distances from going below zero when the point falls just outside
    // the decoded bounds.
    const double lat = std::clamp(point.latitude_deg, b.south, b.north);
    const double lon = std::clamp(point.longitude_deg, b.west, b.east);
    const double half_height = (b.north - b.south) / 2;
    const double half_width = (b.east - b.west) / 2;
    edges.north.metres = (b.north - lat) * scale.north;
    edges.south.metres = (lat - b.south) * scale.north;
    edges.east.metres = (b.east - lon) * scale.east;
    edges.west.metres = (lon - b.west) * scale.east;
    // Half a cell beyond the edge is the middle of the neighbour, where rounding cannot tip the
    // lookup back over the edge. A cell that touches a pole keeps an empty `across` there.
    if (b.north < 90)
        edges.north.across = locator_at(b.north + half_height, lon, length);
    if (b.south > -90)
        edges.south.across = locator_at(b.south - half_height, lon, length);
    // Across the 180th meridian: the other end of the row.
    const double east = b.east + half_width;
    // With squares 2 degrees wide, the one ending at 180 is probed at 181, which wraps to -179;
    // westward, -181 wraps to 179.
    const double west = b.west - half_width;
    edges.east.across = locator_at(lat, east > 180 ? east - 360 : east, length);
    edges.west.across = locator_at(lat, west < -180 ? west + 360 : west, length);
    return edges;
}

// The nearest edge is the smallest of four signed distances. A point beyond an edge makes one
// negative, and the result is then 0, as it is for a locator that does not decode.
double metres_inside(const std::string& locator, const GeodeticPoint& point) {
    MaidenheadCell cell;
    if (decode_maidenhead(locator, cell) != MaidenheadFault::none)
        return 0;
    const Bounds b = bounds_of(cell);
    const Scale scale = scale_at(point.latitude_deg);
    const double north = (b.north - point.latitude_deg) * scale.north;
    const double south = (point.latitude_deg - b.south) * scale.north;
    const double east = (b.east - point.longitude_deg) * scale.east;
    const double west = (point.longitude_deg - b.west) * scale.east;
    return std::max(0.0, std::min({north, south, east, west}));
}

}  // namespace wwl
