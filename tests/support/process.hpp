// Running the built program with arguments, its input from a string and its
// standard output and standard error collected apart.
#pragma once

#include <string>
#include <vector>

namespace wwl::test {

struct ProcessResult {
    std::string output;    // standard output
    std::string errors;    // standard error
    int exit_status = -1;  // 128 + signal when killed by one
};

// Runs `binary` with `args` and `input` on its standard input, and collects
// what it writes on its standard output and on its standard error. A run that
// takes more than `timeout_seconds` is killed.
ProcessResult run_program(const std::string& binary, const std::vector<std::string>& args,
                          const std::string& input, int timeout_seconds);

// The dialog's runs: no arguments, the input typed.
inline ProcessResult run_with_input(const std::string& binary, const std::string& input,
                                    int timeout_seconds = 30) {
    return run_program(binary, {}, input, timeout_seconds);
}

}  // namespace wwl::test
