// The command line: --help, --version, the one-shot queries and batch mode.
// With no arguments the program is the dialog, which this does not run.
#pragma once

#include <string>
#include <string_view>

#include "options/options.hpp"
#include "place/place.hpp"
#include "process/streams.hpp"

namespace wwl {

// The command line's options.
const Command& command_line_command();

// The usage that --help prints.
std::string usage_text(const UsageBuild& build);

// What --version prints: the version, the copyright and the licences.
std::string version_text(const UsageBuild& build);

// Writes the refusal of an argument on the standard error, as the command
// line says it; the usage error's exit status.
int refused(const StandardStreams& streams, const Refusal& refusal);

// Runs the program's arguments (`args` without the program's name, at least
// one) and gives the exit status: 0 answered, 1 a batch line refused,
// 2 a usage error or a refused argument.
int run_command_line(const std::string_view* args, int count, const StandardStreams& streams);

}  // namespace wwl
