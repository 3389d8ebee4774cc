// The answers as one JSON object each, on one line.
#include "cli/answer_forms.hpp"

namespace wwl {

namespace {

void put_place(TextBuffer& out, const Place& place) {
    if (place.is_locator)
        put_locator(out, place.text);
    else
        put_json_string(out, place.text);
}

}  // namespace

void write_json_bounds_members(const Answer& answer, TextBuffer& out) {
    const CellBounds bounds = maidenhead_bounds(answer.cell);
    put(out, ",\"south\":");
    put_shortest(out, bounds.south_deg);
    put(out, ",\"west\":");
    put_shortest(out, bounds.west_deg);
    put(out, ",\"north\":");
    put_shortest(out, bounds.north_deg);
    put(out, ",\"east\":");
    put_shortest(out, bounds.east_deg);
}

void write_json_distance_members(const DistanceAnswer& answer, const AnswerOptions& options,
                                 TextBuffer& out) {
    const GeodesicPath& path = answer.path;
    put(out, "\"from\":\"");
    put_place(out, answer.from);
    put(out, "\",\"to\":\"");
    put_place(out, answer.to);
    put(out, "\",\"distance_km\":");
    put_fixed(out, path.distance_km, 3);
    if (answer.same_point) {
        put(out, ",\"bearing_deg\":null,\"long_path_km\":null,\"long_path_bearing_deg\":null");
    } else {
        put(out, ",\"bearing_deg\":");
        put_bearing(out, path.bearing_deg);
        put(out, ",\"long_path_km\":");
        put_fixed(out, path.long_path_km, 3);
        put(out, ",\"long_path_bearing_deg\":");
        put_bearing(out, path.long_path_bearing_deg);
    }
    if (options.contest) {
        put(out, ",\"contest_km\":");
        put_fixed(out, answer.contest_km, 3);
        put(out, ",\"contest_points\":");
        put_whole(out, answer.contest_points, 1);
    }
}

void write_json_answer(const Answer& answer, const AnswerOptions& options, TextBuffer& out) {
    put(out, '{');
    switch (answer.kind) {
        case QueryKind::position:
            // The position answered is echoed as it was read.
            put(out, "\"locator\":\"");
            put_maidenhead(out, answer.cell);
            put(out, "\",\"latitude\":");
            put_shortest(out, answer.position->latitude_deg);
            put(out, ",\"longitude\":");
            put_shortest(out, answer.position->longitude_deg);
            if (options.bounds)
                write_json_bounds_members(answer, out);
            break;
        case QueryKind::locator:
            put(out, "\"locator\":\"");
            put_locator(out, answer.locator);
            put(out, "\",\"latitude\":");
            put_ticks(out, centre_ticks(answer.cell).latitude_ticks, kLatitudeTicksPerDegree);
            put(out, ",\"longitude\":");
            put_ticks(out, centre_ticks(answer.cell).longitude_ticks, kLongitudeTicksPerDegree);
            if (options.bounds)
                write_json_bounds_members(answer, out);
            break;
        case QueryKind::distance:
            write_json_distance_members(*answer.distance, options, out);
            break;
    }
    put(out, '}');
}

}  // namespace wwl
