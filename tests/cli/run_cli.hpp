// The built program run with arguments on the command line.
#pragma once

#include <string>
#include <vector>

#include "support/process.hpp"

namespace wwl::test {

inline ProcessResult run_cli(const std::vector<std::string>& args, const std::string& input = {},
                             int timeout_seconds = 60) {
    return run_program(WWLOCATOR_BINARY, args, input, timeout_seconds);
}

}  // namespace wwl::test
