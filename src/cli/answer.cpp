#include "cli/answer.hpp"

#include <cstdint>

#include "cli/answer_forms.hpp"
#include "grid/contest.hpp"
#include "process/message.hpp"
#include "text/shown_input.hpp"

namespace wwl {

namespace {

// A locator longer than `precision` characters taken as its containing
// cell of that many; a shorter one is already coarser and stays as it is.
void cut_locator(Place& place, int precision) {
    const auto length = static_cast<std::size_t>(precision);
    if (place.text.size() <= length)
        return;
    place.text = place.text.substr(0, length);
    decode_maidenhead(place.text, place.cell);
}

bool contest_end(const Place& place, Refusal& refusal) {
    if (!place.is_locator || !counts_for_contest(place.cell))
        return refuse(refusal, place.text, "is not a contest locator: 6 characters or more");
    return true;
}

bool work_out_cell(const Query& query, const AnswerOptions& options, Answer& answer,
                   Refusal& refusal) {
    if (options.contest)
        return refuse(refusal, {}, "--contest is for a distance between two locators");
    if (query.kind == QueryKind::position) {
        answer.position = &query.first.point;
        cell_of_point(query.first.point, options.precision, answer.cell);
    } else if (options.cut_locators &&
               query.first.text.size() > static_cast<std::size_t>(options.precision)) {
        Place place = query.first;
        cut_locator(place, options.precision);
        answer.locator = place.text;
        answer.cell = place.cell;
    } else {
        answer.locator = query.first.text;
        answer.cell = query.first.cell;
    }
    return true;
}

bool work_out_distance(const Query& query, const AnswerOptions& options, DistanceAnswer& answer,
                       Refusal& refusal) {
    answer.from = query.first;
    answer.to = query.second;
    for (Place* place : {&answer.from, &answer.to}) {
        if (place->is_locator && options.cut_locators)
            cut_locator(*place, options.precision);
        place->point = place_point(*place);
    }
    if (options.contest && (!contest_end(answer.from, refusal) || !contest_end(answer.to, refusal)))
        return false;
    if (!solve_geodesic(answer.from.point, answer.to.point, answer.path))
        return refuse(refusal, {},
                      "distance and bearing are not available: built without GeographicLib");
    answer.same_point = is_same_point(answer.from.point, answer.to.point);
    if (answer.same_point)
        answer.path.distance_km = 0;
    if (options.contest) {
        answer.contest_km = contest_distance_km(answer.from.cell, answer.to.cell);
        answer.contest_points = contest_points(answer.contest_km);
    }
    return true;
}

bool write_in_format(const Answer& answer, const AnswerOptions& options, TextBuffer& out,
                     Refusal& refusal) {
    char* const start = out.next;
    switch (options.format) {
        case AnswerFormat::text:
            write_text_answer(answer, options, out);
            break;
        case AnswerFormat::json:
            write_json_answer(answer, options, out);
            break;
        case AnswerFormat::geojson:
            write_geojson_answer(answer, options, out);
            break;
    }
    put(out, '\n');
    if (out.full) {
        out.next = start;
        out.full = false;
        return refuse(refusal, {}, "the answer is too long for its buffer");
    }
    return true;
}

}  // namespace

bool write_answer(const Query& query, const AnswerOptions& options, TextBuffer& out,
                  Refusal& refusal) {
    Answer answer;
    answer.kind = query.kind;
    if (query.kind == QueryKind::distance) {
        DistanceAnswer distance;
        if (!work_out_distance(query, options, distance, refusal))
            return false;
        answer.distance = &distance;
        return write_in_format(answer, options, out, refusal);
    }
    return work_out_cell(query, options, answer, refusal) &&
           write_in_format(answer, options, out, refusal);
}

void write_refusal(const Refusal& refusal, std::int64_t line, TextBuffer& out) {
    put(out, kMessagePrefix);
    if (line != 0) {
        put(out, "line ");
        put_whole(out, line, 1);
        put(out, ": ");
    }
    if (refusal.text.data() != nullptr) {
        put(out, '"');
        put_shown(out, refusal.text);
        put(out, "\" ");
    }
    put(out, refusal.message);
    put(out, '\n');
}

}  // namespace wwl
