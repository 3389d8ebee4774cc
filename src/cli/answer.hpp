// The answer to a query, in one of the command line's output formats,
// appended to a buffer that knows its end: no I/O, no allocation.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cli/query.hpp"
#include "text/text_buffer.hpp"

namespace wwl {

enum class AnswerFormat {
    text,     // the answer as a person reads it
    json,     // one JSON object on one line
    geojson,  // one GeoJSON Feature on one line (RFC 7946)
};

struct AnswerOptions {
    AnswerFormat format = AnswerFormat::text;
    int precision = 6;      // characters of the locator of a position
    bool one_line = false;  // batch mode: a locator's centre without its DMS line
    // --precision was given: a longer locator is taken as its containing
    // cell of `precision` characters (a shorter one as it is).
    bool cut_locators = false;
    bool bounds = false;   // a cell's edges beside its centre
    bool contest = false;  // the contest distance beside a distance
};

// The most that write_answer() and write_refusal() write: a distance in
// GeoJSON carries some 200 points of its path.
inline constexpr std::size_t kMaxAnswerBytes = 16384;
inline constexpr std::size_t kMaxRefusalBytes = 512;

// Appends the answer and its line end to `out`; false, with why in
// `refusal` and nothing written, when the query cannot be answered with
// these options (or in this build: a distance without a geodesic).
bool write_answer(const Query& query, const AnswerOptions& options, TextBuffer& out,
                  Refusal& refusal);

// "wwlocator: " and the refusal, with "line N: " before it when `line` is
// not 0, and its line end. The text refused is quoted as put_shown() shows
// a user's input.
void write_refusal(const Refusal& refusal, std::int64_t line, TextBuffer& out);

}  // namespace wwl
