#include "gps/gps_target.hpp"

#include <cmath>

#include "grid/geodesic.hpp"
#include "place/place.hpp"
#include "text/message_text.hpp"
#include "text/text_buffer.hpp"

namespace wwl {

namespace {

constexpr std::string_view kTargetPath = "{} km {} deg";
constexpr std::string_view kTargetHere = "{} km; same point";
constexpr std::string_view kTargetJson =
    ",\"target\":\"{}\",\"target_km\":{},\"target_bearing_deg\":{}";

std::string fixed_text(double value, int decimals) {
    char text[64];
    TextBuffer out{text, text + sizeof text};
    put_fixed(out, value, decimals);
    return std::string(text, out.next);
}

std::string bearing_text(double degrees) {
    char text[32];
    TextBuffer out{text, text + sizeof text};
    put_bearing(out, degrees);
    return std::string(text, out.next);
}

}  // namespace

bool read_gps_target(std::string_view text, GpsTarget& target, std::string& error) {
    Place place;
    Refusal refusal;
    if (!read_place(text, place, refusal)) {
        error = "--target " + place_refusal_text(text, refusal);
        return false;
    }
    target.point = place_point(place);
    if (place.is_locator) {
        char written[kMaxMaidenheadLength * 2];
        TextBuffer out{written, written + sizeof written};
        put_maidenhead(out, place.cell);
        target.name.assign(written, out.next);
    } else {
        target.name = fixed_text(target.point.latitude_deg, 6) + "," +
                      fixed_text(target.point.longitude_deg, 6);
    }
    return true;
}

bool path_to_target(const GeodeticPoint& from, const GpsTarget& target, TargetPath& path) {
    GeodesicPath geodesic;
    if (!solve_geodesic(from, target.point, geodesic))
        return false;
    path.same_point = is_same_point(from, target.point);
    path.distance_km = path.same_point ? 0 : geodesic.distance_km;
    path.bearing_deg = geodesic.bearing_deg;
    return true;
}

std::string target_path_text(const TargetPath& path) {
    if (path.same_point)
        return filled(kTargetHere, {fixed_text(0, 3)});
    return filled(kTargetPath, {fixed_text(path.distance_km, 3), bearing_text(path.bearing_deg)});
}

std::string target_json_members(const GpsTarget& target, const TargetPath* path) {
    if (path == nullptr)
        return filled(kTargetJson, {target.name, "null", "null"});
    return filled(kTargetJson, {target.name, fixed_text(path->distance_km, 3),
                                path->same_point ? "null" : bearing_text(path->bearing_deg)});
}

bool beam_turns(const BeamTurn& last, double bearing_deg, double now) {
    if (!last.turned)
        return true;
    const double change = std::fabs(std::remainder(bearing_deg - last.bearing_deg, 360.0));
    return now - last.at >= kBeamTurnSeconds && change >= kBeamLeastTurnDeg;
}

}  // namespace wwl
