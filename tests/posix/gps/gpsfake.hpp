// gpsd's replay tool for the tests: gpsfake plays an NMEA log into a real
// gpsd on a private port, and the program under test is its client, through
// a pipe here or on a pseudo-terminal.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

namespace wwl::test {

// Whether gpsfake and gpsd are on the PATH; the tests that need them say
// loudly when they are not and fail under continuous integration (CI set).
bool gpsfake_available();
inline constexpr const char* kGpsfakeMissing =
    "gpsfake is not installed: the tests with a real gpsd need the Debian packages gpsd and "
    "gpsd-clients (tools/deps gps installs them)";

// A TCP port of 127.0.0.1 that nothing listens on now.
int unused_port();

class GpsFake {
  public:
    // Plays `log` once, one sentence every `cycle` seconds, on `port`; gpsd
    // starts reading it when the first client has come. Their sockets are
    // made in a folder of their own, which stop() removes.
    GpsFake(const std::string& log, double cycle, int port);
    ~GpsFake();
    GpsFake(const GpsFake&) = delete;
    GpsFake& operator=(const GpsFake&) = delete;

    // Until gpsd listens on the port (read from the kernel's socket table,
    // so that no client of the test's own starts the log).
    bool wait_listening();
    // Ends gpsfake and its gpsd.
    void stop();

    const int port;
    static constexpr std::chrono::seconds kPatience{30};

  private:
    pid_t pid_ = -1;
    std::string folder_;
};

}  // namespace wwl::test
