// The queries of the command line and of batch mode: a locator, a position
// (LAT LON, or LAT,LON in one word) or two places (FROM TO, each a locator
// or a LAT,LON position). Positions are ISO 6709: decimal degrees signed
// + North and + East, or with a hemisphere letter (41.7292N 72.7083W), or
// degrees:minutes[:seconds] with a sign or a letter (41:43:45N 72:42:30W).
// Reads only the words it is given; no I/O, no allocation.
#pragma once

#include <string_view>

#include "grid/maidenhead.hpp"

namespace wwl {

// Why a query was refused: `text` quoted in the message, followed by
// `message`. A text that points nowhere (a default one) is not quoted; an
// empty text cut from an argument is quoted as "".
struct Refusal {
    std::string_view text;
    std::string_view message;
};

// A word longer than this is neither a locator nor a position.
inline constexpr std::size_t kMaxQueryWord = 64;

enum class Axis { latitude, longitude };

// One angle of a position, in degrees (+ North, + East).
bool parse_angle(std::string_view text, Axis axis, double& degrees, Refusal& refusal);

struct Place {
    bool is_locator = false;
    std::string_view text;  // as given, for a locator or a LAT,LON word
    MaidenheadCell cell;    // a locator's cell
    GeodeticPoint point;    // a locator's centre, or the position
};

enum class QueryKind { position, locator, distance };

struct Query {
    QueryKind kind = QueryKind::locator;
    Place first;   // the position, the locator, or where a distance starts
    Place second;  // where a distance ends
};

// A query of one or two words.
bool parse_query(const std::string_view* words, int count, Query& query, Refusal& refusal);

// A batch line: its words are separated by blanks or tabs.
bool parse_query_line(std::string_view line, Query& query, Refusal& refusal);

}  // namespace wwl
