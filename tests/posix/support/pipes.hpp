// The built program with each of its standard streams chosen by the test: a
// pipe the test holds (blocking or not for the program), a file, or closed.
// The test's own ends never block: it feeds the input and reads the output
// and the errors when it chooses, which lets it be a late or a gone reader.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wwl::test {

struct Stream {
    enum Kind { pipe, nonblocking_pipe, file, closed };
    Kind kind = pipe;
    std::string path;  // for `file`
};

// A case of a standard stream the program cannot use: the stream, and the
// error it is to name.
struct BrokenStream {
    const char* name;
    Stream stream;
    int error;
};

void PrintTo(const BrokenStream& c, std::ostream* os);

struct PipedSetup {
    Stream input{};
    Stream output{};
    bool sigpipe_ignored = false;  // as some parents leave it
    // Ignored when the program starts, as nohup leaves SIGHUP.
    std::vector<int> ignored_signals{};
    std::vector<std::string> args{};  // the program's arguments
};

class PipedProgram {
  public:
    PipedProgram(const std::string& binary, const PipedSetup& setup);
    ~PipedProgram();
    PipedProgram(const PipedProgram&) = delete;
    PipedProgram& operator=(const PipedProgram&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Writes what the input pipe takes now; the bytes taken.
    std::size_t offer_input(std::string_view bytes);
    // Writes all of `bytes`, reading the output meanwhile unless the test
    // holds it back. False if it could not within the time limit.
    bool send_input(std::string_view bytes);
    void close_input();
    // Reads the errors, and the output unless it is held back, until
    // `done` holds; false if it did not within the time limit.
    bool pump_until(const std::function<bool()>& done);
    void close_output();
    // Holds the output back and feeds `input` until the output pipe is
    // full (less than a page free), leaving in `input` what is not sent;
    // false if it did not fill within the time limit.
    bool fill_output(std::string_view& input);
    // Bytes in the output pipe that nobody has read, and how many it holds.
    std::size_t unread_output() const;
    std::size_t output_capacity() const;
    // The exit status (128 + the signal for a killed program), reading as
    // pump_until does, or nothing while it still runs after `within`.
    std::optional<int> wait_exit(std::chrono::milliseconds within);

    bool hold_output = false;
    std::string output;
    std::string errors;

  private:
    void pump(std::chrono::milliseconds wait);
    bool exited();

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    int errors_ = -1;
    std::optional<int> status_;
};

}  // namespace wwl::test
