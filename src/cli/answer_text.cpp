// The answers as a person reads them.
#include "cli/answer_forms.hpp"

namespace wwl {

namespace {

void put_bounds(const Answer& answer, TextBuffer& out) {
    const CellBounds bounds = maidenhead_bounds(answer.cell);
    put(out, " south ");
    put_fixed(out, bounds.south_deg, 6);
    put(out, " west ");
    put_fixed(out, bounds.west_deg, 6);
    put(out, " north ");
    put_fixed(out, bounds.north_deg, 6);
    put(out, " east ");
    put_fixed(out, bounds.east_deg, 6);
}

void put_centre(const Answer& answer, TextBuffer& out) {
    const GridPoint centre = centre_ticks(answer.cell);
    put_ticks(out, centre.latitude_ticks, kLatitudeTicksPerDegree);
    put(out, ' ');
    put_ticks(out, centre.longitude_ticks, kLongitudeTicksPerDegree);
}

// FN31pr, and with the bounds its centre and edges.
void write_position(const Answer& answer, const AnswerOptions& options, TextBuffer& out) {
    put_maidenhead(out, answer.cell);
    if (options.bounds) {
        put(out, ' ');
        put_centre(answer, out);
        put_bounds(answer, out);
    }
}

// The centre in decimal degrees (and its edges), then in sexagesimal form.
void write_locator(const Answer& answer, const AnswerOptions& options, TextBuffer& out) {
    put_centre(answer, out);
    if (options.bounds)
        put_bounds(answer, out);
    if (!options.one_line) {
        put(out, '\n');
        put_dms(out, centre_latitude_dms(answer.cell), 'N', 'S');
        put(out, ' ');
        put_dms(out, centre_longitude_dms(answer.cell), 'E', 'W');
    }
}

void write_distance(const DistanceAnswer& answer, const AnswerOptions& options, TextBuffer& out) {
    const GeodesicPath& path = answer.path;
    put_fixed(out, path.distance_km, 3);
    if (answer.same_point) {
        put(out, " km; same point");
    } else {
        put(out, " km ");
        put_bearing(out, path.bearing_deg);
        put(out, " deg; long path ");
        put_fixed(out, path.long_path_km, 3);
        put(out, " km ");
        put_bearing(out, path.long_path_bearing_deg);
        put(out, " deg");
    }
    if (options.contest) {
        put(out, "; contest ");
        put_fixed(out, answer.contest_km, 3);
        put(out, " km ");
        put_whole(out, answer.contest_points, 1);
        put(out, answer.contest_points == 1 ? " point" : " points");
    }
}

}  // namespace

void write_text_answer(const Answer& answer, const AnswerOptions& options, TextBuffer& out) {
    switch (answer.kind) {
        case QueryKind::position:
            write_position(answer, options, out);
            break;
        case QueryKind::locator:
            write_locator(answer, options, out);
            break;
        case QueryKind::distance:
            write_distance(*answer.distance, options, out);
            break;
    }
}

}  // namespace wwl
