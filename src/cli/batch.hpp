// Batch mode: one query per line from `in`, one answer per line to `out`,
// a refused line reported on `err` with its number and the rest answered.
// Buffered reads and writes of its own, nothing allocated per line; the
// answers read so far go out whenever it waits for more input, so that a
// program that writes one query and waits gets its answer.
#pragma once

#include "cli/answer.hpp"

namespace wwl {

// 0 when every line was answered, 1 when some line was refused. Blank lines
// are no query and get no answer.
int run_batch(int in_fd, int out_fd, int err_fd, const AnswerOptions& options);

}  // namespace wwl
