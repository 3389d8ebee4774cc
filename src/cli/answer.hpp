// The answer to a query, written as text or as one JSON object, into a
// buffer that the caller holds: no I/O, no allocation.
#pragma once

#include <cstddef>

#include "cli/query.hpp"

namespace wwl {

struct AnswerOptions {
    bool json = false;
    int precision = 6;      // characters of the locator of a position
    bool one_line = false;  // batch mode: a locator's centre without its DMS line
};

// The most that write_answer() or write_refusal() writes.
inline constexpr std::size_t kMaxAnswerBytes = 512;

// Writes the answer and its line end at `out` and moves `out` past it;
// false, writing nothing, when this build cannot answer (distance without
// a geodesic).
bool write_answer(const Query& query, const AnswerOptions& options, char*& out, Refusal& refusal);

// "wwlocator: " and the refusal, with "line N: " before it when `line` is
// not 0, and its line end.
char* write_refusal(const Refusal& refusal, long line, char* out);

}  // namespace wwl
