#include "cli/answer.hpp"

#include "cli/answer_forms.hpp"
#include "grid/contest.hpp"
#include "process/message.hpp"

namespace wwl {

namespace {

bool refuse(Refusal& refusal, std::string_view text, std::string_view message) {
    refusal = Refusal{text, message};
    return false;
}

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

namespace {

// The length of the UTF-8 character that `text` starts with, 0 when it does
// not start with one: C1 control characters, overlong forms, surrogates
// and what lies beyond U+10FFFF are none.
std::size_t utf8_character(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned int low = 0;
    unsigned int high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        low = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    if (lead == 0xC2 && byte(1) < 0xA0)
        return 0;  // U+0080 to U+009F, the C1 controls
    return length;
}

}  // namespace

void write_refusal(const Refusal& refusal, long line, TextBuffer& out) {
    // What was refused is quoted with at most this many bytes.
    constexpr std::size_t kQuoted = 40;
    put(out, kMessagePrefix);
    if (line != 0) {
        put(out, "line ");
        put_whole(out, line, 1);
        put(out, ": ");
    }
    if (refusal.text.data() != nullptr) {
        put(out, '"');
        std::size_t at = 0;
        while (at < refusal.text.size()) {
            const char ch = refusal.text[at];
            const auto byte = static_cast<unsigned char>(ch);
            const std::size_t length = byte < 0x80 ? 1 : utf8_character(refusal.text.substr(at));
            if (at + (length == 0 ? 1 : length) > kQuoted)
                break;
            if (length > 1)
                put(out, refusal.text.substr(at, length));
            else
                put(out, (byte >= 0x20 && byte < 0x7F && ch != '"') ? ch : '?');
            at += length == 0 ? 1 : length;
        }
        if (at < refusal.text.size())
            put(out, "...");
        put(out, "\" ");
    }
    put(out, refusal.message);
    put(out, '\n');
}

}  // namespace wwl
