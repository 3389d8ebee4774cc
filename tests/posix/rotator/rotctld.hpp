// hamlib's rotctld for the tests: its model 1, a dummy rotator that turns
// at a finite speed, on a private loopback port, started and stopped by
// the test; rotctl (model 2, the network rotator) reads its position back.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace wwl::test {

// Whether rotctld and rotctl are on the PATH; the tests that need them
// skip loudly when they are not, and fail under continuous integration.
bool rotctld_available();
inline constexpr const char* kRotctldMissing =
    "rotctld is not installed: the tests with a real rotator need the Debian package "
    "libhamlib-utils (tools/deps rotator installs it)";

class RotctldServer {
  public:
    // rotctld -m 1 on 127.0.0.1:`port`, with `config` for its -C (empty:
    // none), e.g. "min_az=-180,max_az=180"; with a `log` path, its trace of
    // every call (-vvvv), each line with its time (-Z), goes there.
    RotctldServer(int port, const std::string& config = {}, const std::string& log = {});
    ~RotctldServer();
    RotctldServer(const RotctldServer&) = delete;
    RotctldServer& operator=(const RotctldServer&) = delete;

    // Until it takes a connection.
    bool wait_listening();
    void stop();
    std::string address() const { return "127.0.0.1:" + std::to_string(port); }

    const int port;
    static constexpr std::chrono::seconds kPatience{30};

  private:
    pid_t pid_ = -1;
};

// The dummy's azimuth as rotctl -m 2 reads it; nothing when it cannot.
std::optional<double> rotator_azimuth(const RotctldServer& server);

// The turns that a log of rotctld's trace tells: each one's time (seconds
// of the day, from its -Z stamp) and azimuth, in the order they came.
struct LoggedTurn {
    double at = 0;
    double azimuth = 0;
};
std::vector<LoggedTurn> logged_turns(const std::string& log);

}  // namespace wwl::test
