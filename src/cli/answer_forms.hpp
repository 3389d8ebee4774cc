// What an answer says, worked out once, and the writers of its output
// formats: one writer for each format, all from the same Answer.
#pragma once

#include <cstdint>

#include "cli/answer.hpp"
#include "grid/geodesic.hpp"

namespace wwl {

// A distance: its ends as given (locators cut to the precision asked for),
// the geodesic between them and the contest's distance.
struct DistanceAnswer {
    Place from;
    Place to;
    GeodesicPath path;
    bool same_point = false;  // no bearing, no long path
    double contest_km = 0;
    std::int64_t contest_points = 0;
};

// What an answer shows. It is set up for every line of a batch, so it
// holds only what a position's or a locator's answer needs; a distance's
// parts are worked out beside it, for a distance alone.
struct Answer {
    QueryKind kind = QueryKind::locator;
    // A position or a locator: its cell, and a locator's text as given (a
    // position's locator is written from the cell, put_maidenhead()).
    std::string_view locator;
    MaidenheadCell cell;
    const GeodeticPoint* position = nullptr;   // a position as given
    const DistanceAnswer* distance = nullptr;  // a distance's parts
};

void write_text_answer(const Answer& answer, const AnswerOptions& options, TextBuffer& out);
void write_json_answer(const Answer& answer, const AnswerOptions& options, TextBuffer& out);
void write_geojson_answer(const Answer& answer, const AnswerOptions& options, TextBuffer& out);

// The members of a distance's JSON object (GeoJSON's properties), without
// the braces.
void write_json_distance_members(const DistanceAnswer& distance, const AnswerOptions& options,
                                 TextBuffer& out);

// ,"south":S,"west":W,"north":N,"east":E for the answer's cell.
void write_json_bounds_members(const Answer& answer, TextBuffer& out);

}  // namespace wwl
