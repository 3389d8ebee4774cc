// Running the built program with arguments, its input from a string and its
// standard output and standard error collected apart.
#pragma once

#include <string>
#include <vector>

namespace wwl::test {

struct CliResult {
    std::string out;
    std::string err;
    int exit_status = -1;  // 128 + signal when killed by one
};

CliResult run_cli(const std::vector<std::string>& args, const std::string& input = {},
                  int timeout_seconds = 60);

}  // namespace wwl::test
