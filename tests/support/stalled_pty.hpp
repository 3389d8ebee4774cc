// A program on a pseudo-terminal whose link the test can stall: the
// terminal's output is suspended (as flow control does on a slow line) until
// the test resumes it, and the program's side may be made non-blocking, as
// a parent may leave it.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wwl::test {

class StalledPty {
  public:
    StalledPty(const std::string& binary, bool nonblocking, int rows = 25, int columns = 80);
    ~StalledPty();
    StalledPty(const StalledPty&) = delete;
    StalledPty& operator=(const StalledPty&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    void type(std::string_view bytes);
    // Until the program has read every byte typed.
    bool wait_input_taken();
    // The terminal takes no more output until resume().
    void stall();
    void resume();
    // Reads what the program writes until `text` has come after `from`.
    bool wait_for(const std::string& text, std::size_t from = 0);
    // Reads what the program writes until `done` holds of all of it.
    template <typename Done>
    bool wait_until(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!done(output)) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            read_some(std::chrono::milliseconds(20));
        }
        return true;
    }
    std::optional<int> wait_exit(std::chrono::milliseconds within);
    termios modes_now() const;
    // The file status flags (O_NONBLOCK among them) that the program shares.
    int flags_now() const;

    static constexpr std::chrono::seconds kPatience{15};
    termios before{};
    int flags_before = 0;
    std::string output;

  private:
    void read_some(std::chrono::milliseconds wait);

    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

}  // namespace wwl::test
