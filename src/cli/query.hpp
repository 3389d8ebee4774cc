// The queries of the command line and of batch mode: a locator, a position
// (LAT LON, LAT,LON or LAT, LON) or two places (FROM TO, each a locator or
// a position with its comma). Positions are ISO 6709: decimal degrees
// signed + North and + East, or with a hemisphere letter (41.7292N
// 72.7083W), or degrees, minutes and seconds with a sign or a letter, apart
// by colons (41:43:45N), or marked as maps print them (41°43'45"N, 41° 43′
// 45″ N), or by blanks (41 43.750N), the last of them with a fraction.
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

// One angle of a position, in degrees (+ North, + East); blanks inside it
// are allowed between its parts and before its letter.
bool parse_angle(std::string_view text, Axis axis, double& degrees, Refusal& refusal);

struct Place {
    bool is_locator = false;
    std::string_view text;  // as given, for a locator or a LAT,LON word
    MaidenheadCell cell;    // a locator's cell
    // The position. A locator's centre is not worked out when it is read
    // (most answers do not show it): place_point() gives it.
    GeodeticPoint point;
};

// Where a place is: the position, or the centre of the locator's cell.
GeodeticPoint place_point(const Place& place);

enum class QueryKind { position, locator, distance };

struct Query {
    QueryKind kind = QueryKind::locator;
    Place first;   // the position, the locator, or where a distance starts
    Place second;  // where a distance ends
};

// A query as one line (a batch line, or the arguments joined by blanks):
// its words are separated by blanks or tabs. Each locator is a place; the
// words between them are a position, whose latitude ends at a comma, at its
// letter N or S, between the two words of LAT LON, or where a sign or a
// degree mark starts the longitude.
bool parse_query_line(std::string_view line, Query& query, Refusal& refusal);

// The two ways parse_query_line() reads a line. The quick one takes the
// common forms in one pass (a locator, two locators, LAT LON in decimal
// degrees or degrees:minutes[:seconds] with a sign or a letter) and leaves
// every other line, and every line it would refuse, to the one that reads
// them all; where both answer, they give the same query (the tests and the
// fuzz target hold them to that).
bool parse_common_query_line(std::string_view line, Query& query);
bool parse_any_query_line(std::string_view line, Query& query, Refusal& refusal);

}  // namespace wwl
