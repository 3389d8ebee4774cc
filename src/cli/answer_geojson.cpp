// The answers as GeoJSON Features (RFC 7946): positions longitude first,
// + East. A cell is a Polygon, its exterior ring counter-clockwise and
// closed; a distance is its geodesic as a LineString of points at most
// 100 km apart, a MultiLineString when it crosses the 180th meridian
// (the RFC has such a line cut there rather than run the long way round).
#include <cmath>

#include "cli/answer_forms.hpp"

namespace wwl {

namespace {

constexpr double kSampleSpacingKm = 100;

// [lon,lat], exact.
void put_corner(TextBuffer& out, double lon, double lat) {
    put(out, '[');
    put_shortest(out, lon);
    put(out, ',');
    put_shortest(out, lat);
    put(out, ']');
}

// [lon,lat] of a point of a path, to a millionth of a degree (about 0.1 m),
// as the RFC suggests.
void put_path_point(TextBuffer& out, double lon, double lat) {
    put(out, '[');
    put_fixed(out, lon, 6);
    put(out, ',');
    put_fixed(out, lat, 6);
    put(out, ']');
}

void write_cell(const Answer& answer, const AnswerOptions& options, TextBuffer& out) {
    const CellBounds b = maidenhead_bounds(answer.cell);
    put(out, "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Polygon\",\"coordinates\":[[");
    put_corner(out, b.west_deg, b.south_deg);
    put(out, ',');
    put_corner(out, b.east_deg, b.south_deg);
    put(out, ',');
    put_corner(out, b.east_deg, b.north_deg);
    put(out, ',');
    put_corner(out, b.west_deg, b.north_deg);
    put(out, ',');
    put_corner(out, b.west_deg, b.south_deg);
    put(out, "]]},\"properties\":{\"locator\":\"");
    if (answer.kind == QueryKind::position)
        put_maidenhead(out, answer.cell);
    else
        put_locator(out, answer.locator);
    const GeodeticPoint centre = maidenhead_centre(answer.cell);
    put(out, "\",\"latitude\":");
    put_fixed(out, centre.latitude_deg, 6);
    put(out, ",\"longitude\":");
    put_fixed(out, centre.longitude_deg, 6);
    if (options.bounds)
        write_json_bounds_members(answer, out);
    put(out, "}}");
}

// Whether the step from `a` to `b` crosses the 180th meridian: the short
// way between neighbours a few degrees apart is never more than 180.
bool crosses_antimeridian(const GeodeticPoint& a, const GeodeticPoint& b) {
    return std::fabs(b.longitude_deg - a.longitude_deg) > 180;
}

// The points as one line, or as lines cut where they cross the 180th
// meridian: each piece ends on it and the next starts there, at the
// latitude where the straight step between the two neighbours meets it.
void put_path(TextBuffer& out, const GeodeticPoint* points, int count, bool pieces) {
    put(out, pieces ? "[[" : "[");
    put_path_point(out, points[0].longitude_deg, points[0].latitude_deg);
    for (int i = 1; i < count; ++i) {
        const GeodeticPoint& a = points[i - 1];
        const GeodeticPoint& b = points[i];
        if (crosses_antimeridian(a, b)) {
            const double side = a.longitude_deg > 0 ? 180.0 : -180.0;
            const double b_lon = b.longitude_deg + 2 * side;  // b beyond the meridian
            const double t = (side - a.longitude_deg) / (b_lon - a.longitude_deg);
            const double lat = a.latitude_deg + t * (b.latitude_deg - a.latitude_deg);
            put(out, ',');
            put_path_point(out, side, lat);
            put(out, "],[");
            put_path_point(out, -side, lat);
        }
        put(out, ',');
        put_path_point(out, b.longitude_deg, b.latitude_deg);
    }
    put(out, pieces ? "]]" : "]");
}

void write_distance(const DistanceAnswer& answer, const AnswerOptions& options, TextBuffer& out) {
    GeodeticPoint points[kMaxPathSamples];
    int count = 2;
    if (answer.same_point)
        points[0] = points[1] = answer.from.point;  // a line of two equal points
    else
        count = sample_geodesic(answer.from.point, answer.to.point, kSampleSpacingKm, points,
                                kMaxPathSamples);
    bool pieces = false;
    for (int i = 1; i < count; ++i)
        pieces = pieces || crosses_antimeridian(points[i - 1], points[i]);
    put(out, "{\"type\":\"Feature\",\"geometry\":{\"type\":\"");
    put(out, pieces ? "MultiLineString" : "LineString");
    put(out, "\",\"coordinates\":");
    put_path(out, points, count, pieces);
    put(out, "},\"properties\":{");
    write_json_distance_members(answer, options, out);
    put(out, "}}");
}

}  // namespace

void write_geojson_answer(const Answer& answer, const AnswerOptions& options, TextBuffer& out) {
    if (answer.kind == QueryKind::distance)
        write_distance(*answer.distance, options, out);
    else
        write_cell(answer, options, out);
}

}  // namespace wwl
