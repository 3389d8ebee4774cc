// Running the built program with its input and output on pipes.
#pragma once

#include <string>
#include <vector>

namespace wwl::test {

struct ProcessResult {
    std::string output;
    int exit_status = -1;  // 128 + signal when killed by one
};

// Runs `binary` with `input` on its standard input and collects its standard
// output. A run that takes more than `timeout_seconds` is killed.
ProcessResult run_with_input(const std::string& binary, const std::string& input,
                             int timeout_seconds = 30);

}  // namespace wwl::test
