// The log subcommands of the command line: `wwlocator adif ...` checks and
// completes an ADIF log, `wwlocator edi ...` scores a REG1TEST contest log.
#pragma once

#include <string_view>

#include "options/options.hpp"
#include "process/streams.hpp"

namespace wwl {

// Their options.
const Command& adif_command();
const Command& edi_command();

// Whether the program's first argument names a log subcommand.
bool is_log_command(std::string_view word);

// Runs one (`args[0]` is its name) and gives the exit status: 0 nothing to
// report, 1 findings, 2 a usage error or a log that cannot be read.
int run_log_command(const std::string_view* args, int count, const StandardStreams& streams);

}  // namespace wwl
