// The queries of the command line and of batch mode: a locator, a position
// (LAT LON, LAT,LON or LAT, LON) or two places (FROM TO, each a locator or
// a position with its comma), each place read as place/place.hpp reads
// one. Reads only the words it is given; no I/O, no allocation.
#pragma once

#include <string_view>

#include "place/place.hpp"

namespace wwl {

// A word longer than this is neither a locator nor a position.
inline constexpr std::size_t kMaxQueryWord = 64;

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
