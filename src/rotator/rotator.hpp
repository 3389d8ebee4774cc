// A rotator behind rotctld: its address, the link with its questions and
// their replies, a turn to a bearing watched until the rotator is there or
// has stopped, and the stop. Every message is whole, for one line of the
// command's.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "rotator/rotctld_link.hpp"
#include "rotator/rotctld_protocol.hpp"

namespace wwl {

struct RotatorAddress {
    std::string host = "localhost";
    int port = 4533;  // rotctld's
};

// HOST, HOST:PORT, [IPV6] or [IPV6]:PORT (a bare IPv6 address has more than
// one colon and no port); empty text is the default, localhost:4533.
bool read_rotator_address(std::string_view text, RotatorAddress& address);

// "127.0.0.1:4533", "[::1]:4533", the host as a message shows input.
std::string rotator_address_text(const RotatorAddress& address);

// Within this of the azimuth asked for, the rotator is there.
inline constexpr double kRotatorArrived = 2.0;

class Rotctld {
  public:
    explicit Rotctld(RotatorAddress address) : address_(std::move(address)) {}

    // Connects, and reads the rotator's range and where it is.
    bool open(std::string& problem);
    const RotatorRange& range() const { return range_; }

    bool position(double& azimuth, double& elevation, std::string& problem);
    // Sends the rotator to the azimuth in its range for `bearing`, at the
    // elevation it has; `azimuth` is the one sent.
    bool point_to(double bearing, double now, double elevation, double& azimuth,
                  std::string& problem);
    // Stops the rotator where it is (S): first the reply a break cut short,
    // then the stop's, each waited for a little.
    void stop();

    // A break request (Ctrl+C) cut the last question short.
    bool broken() const { return broken_; }
    const RotatorAddress& address() const { return address_; }

  private:
    bool ask(std::string_view command, RotctldAsk ask, RotctldReply& reply, std::string& problem,
             int timeout_ms);

    RotatorAddress address_;
    RotctldLinkPtr link_;
    RotatorRange range_;
    std::string pending_;  // bytes of a reply not yet whole
    bool awaiting_ = false;
    RotctldAsk awaited_ = RotctldAsk::report;
    bool broken_ = false;
};

// A turn as it goes: where it started, where the rotator is, where it goes.
struct TurnProgress {
    double start = 0;
    double now = 0;
    double target = 0;
};

enum class TurnEnd {
    arrived,  // within kRotatorArrived of the target
    stopped,  // the rotator stands, short of it
    broken,   // Ctrl+C: the rotator was told to stop
    failed,   // rotctld refused, gave no reply, or went away: `problem`
};

// Turns to `bearing` and watches the turn, telling `watch` each position
// read back, until it ends.
TurnEnd turn_rotator(Rotctld& rotator, double bearing,
                     const std::function<void(const TurnProgress&)>& watch, TurnProgress& progress,
                     std::string& problem);

// The turn as a terminal shows it, on one line that is written over:
// "  12.0 [#########...........]  57.0 deg, at  23.4".
std::string turn_bar(const TurnProgress& progress);

// The line that ends a turn: "rotator at 56.9 deg, for a bearing of 57.00 deg".
std::string turn_done_line(const TurnProgress& progress, double bearing);

}  // namespace wwl
