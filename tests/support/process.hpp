// Running the built program with its input and output on pipes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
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

// The built program with its input and output on pipes, typed to while it
// runs: for what must happen between two lines of its input.
class PipeSession {
  public:
    // Starts `binary` with `ignored_signals` ignored, as nohup leaves SIGHUP.
    explicit PipeSession(const std::string& binary, const std::vector<int>& ignored_signals = {});
    ~PipeSession();
    PipeSession(const PipeSession&) = delete;
    PipeSession& operator=(const PipeSession&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    void type(const std::string& bytes);
    // The end of the program's input.
    void close_input();
    // Reads what the program writes until `text` has come after `from`.
    bool wait_for(const std::string& text, std::size_t from = 0);
    // The exit status (128 + the signal for a killed program), or nothing
    // while it still runs after `within`.
    std::optional<int> wait_exit(std::chrono::milliseconds within);

    std::string output;

  private:
    void read_some(std::chrono::milliseconds wait);

    int to_child_ = -1;
    int from_child_ = -1;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

}  // namespace wwl::test
