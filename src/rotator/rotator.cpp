#include "rotator/rotator.hpp"

#include <chrono>
#include <cmath>
#include <thread>

#include "net/address.hpp"
#include "process/streams.hpp"
#include "text/decimal.hpp"
#include "text/message_text.hpp"
#include "text/shown_input.hpp"

namespace wwl {

namespace {

constexpr int kReplyTimeoutMs = 5000;
constexpr int kStopTimeoutMs = 1000;
// How often a turn reads the position back, and for how many readings in
// a row a rotator that moves less than kStandingStill stands.
constexpr auto kPollEvery = std::chrono::milliseconds(500);
constexpr int kStandingReadings = 4;
constexpr double kStandingStill = 0.1;
constexpr int kBarWidth = 20;

std::string fixed(double value, int decimals) {
    char text[kDecimalRoom];
    return std::string(text, write_fixed(text, value, decimals));
}

// "P 270.00 0.00" as a message names the command.
std::string command_named(std::string_view command) {
    if (command.ends_with('\n'))
        command.remove_suffix(1);
    return std::string(command);
}

// Waits `pause`, in slices, unless a break request comes first.
bool pause_unless_broken(std::chrono::milliseconds pause) {
    const auto until = std::chrono::steady_clock::now() + pause;
    while (std::chrono::steady_clock::now() < until) {
        if (break_signalled())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return !break_signalled();
}

}  // namespace

bool read_rotator_address(std::string_view text, RotatorAddress& address) {
    if (text.empty()) {
        address = RotatorAddress{};
        return true;
    }
    NetAddress read{RotatorAddress{}.host, RotatorAddress{}.port};
    if (!read_net_address(text, read))
        return false;
    address = RotatorAddress{read.host, read.port};
    return true;
}

std::string rotator_address_text(const RotatorAddress& address) {
    return net_address_text(NetAddress{address.host, address.port});
}

bool Rotctld::ask(std::string_view command, RotctldAsk ask, RotctldReply& reply,
                  std::string& problem, int timeout_ms) {
    const std::string at = rotator_address_text(address_);
    std::string error;
    if (!send_rotctld(*link_, command, error)) {
        problem = filled("lost rotctld at {}: {}", {at, error});
        return false;
    }
    awaiting_ = true;
    awaited_ = ask;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        reply = read_rotctld_reply(ask, pending_);
        if (reply.status != RotctldReplyStatus::incomplete) {
            awaiting_ = false;
            pending_.erase(0, reply.length);
            break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            problem = filled("rotctld at {} did not answer {}", {at, command_named(command)});
            return false;
        }
        if (break_signalled()) {
            broken_ = true;
            return false;
        }
        switch (receive_rotctld(*link_, pending_, static_cast<int>(left.count()), error)) {
            case LinkReceive::data:
            case LinkReceive::timeout:
                break;
            case LinkReceive::interrupted:
                broken_ = true;
                return false;
            case LinkReceive::closed:
                problem = filled("lost rotctld at {}: the connection was closed", {at});
                return false;
            case LinkReceive::failed:
                problem = filled("lost rotctld at {}: {}", {at, error});
                return false;
        }
    }
    if (reply.status == RotctldReplyStatus::refused) {
        problem = filled("rotctld at {} refused {}: RPRT {}",
                         {at, command_named(command), std::to_string(reply.code)});
        return false;
    }
    if (reply.status == RotctldReplyStatus::garbled) {
        problem =
            filled("rotctld at {} gave no reply of rotctld's to {}", {at, command_named(command)});
        return false;
    }
    return true;
}

bool Rotctld::open(std::string& problem) {
    std::string error;
    link_ = connect_rotctld(address_.host, address_.port, error);
    if (!link_) {
        problem = filled("cannot reach rotctld at {}: {}", {rotator_address_text(address_), error});
        return false;
    }
    RotctldReply reply;
    if (!ask(kRotctldState, RotctldAsk::state, reply, problem, kReplyTimeoutMs))
        return false;
    range_ = reply.range;
    return true;
}

bool Rotctld::position(double& azimuth, double& elevation, std::string& problem) {
    RotctldReply reply;
    if (!ask(kRotctldPosition, RotctldAsk::position, reply, problem, kReplyTimeoutMs))
        return false;
    azimuth = reply.azimuth;
    elevation = reply.elevation;
    return true;
}

bool Rotctld::point_to(double bearing, double now, double elevation, double& azimuth,
                       std::string& problem) {
    if (!azimuth_for_bearing(bearing, now, range_, azimuth)) {
        problem =
            filled("a bearing of {} deg is outside the range of the rotator at {}, {} to {} deg",
                   {fixed(bearing, 2), rotator_address_text(address_), fixed(range_.min_azimuth, 1),
                    fixed(range_.max_azimuth, 1)});
        return false;
    }
    RotctldReply reply;
    return ask(rotctld_set_position(azimuth, elevation), RotctldAsk::report, reply, problem,
               kReplyTimeoutMs);
}

void Rotctld::stop() {
    if (!link_)
        return;
    const bool was_broken = broken_;
    // The break is noted once; the stop's own waits go on without it.
    take_break_signal();
    std::string ignored;
    std::string error;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopTimeoutMs);
    while (awaiting_ && std::chrono::steady_clock::now() < deadline) {
        const RotctldReply reply = read_rotctld_reply(awaited_, pending_);
        if (reply.status != RotctldReplyStatus::incomplete) {
            pending_.erase(
                0, reply.status == RotctldReplyStatus::garbled ? pending_.size() : reply.length);
            awaiting_ = false;
            break;
        }
        const LinkReceive got = receive_rotctld(*link_, pending_, 100, error);
        if (got == LinkReceive::closed || got == LinkReceive::failed)
            return;
    }
    pending_.clear();
    RotctldReply reply;
    ask(kRotctldStop, RotctldAsk::report, reply, ignored, kStopTimeoutMs);
    broken_ = was_broken;
}

TurnEnd turn_rotator(Rotctld& rotator, double bearing,
                     const std::function<void(const TurnProgress&)>& watch, TurnProgress& progress,
                     std::string& problem) {
    double elevation = 0;
    const auto ended = [&] { return rotator.broken() ? TurnEnd::broken : TurnEnd::failed; };
    if (!rotator.position(progress.start, elevation, problem))
        return ended();
    progress.now = progress.start;
    if (!rotator.point_to(bearing, progress.start, elevation, progress.target, problem))
        return ended();
    watch(progress);
    int standing = 0;
    for (;;) {
        if (!pause_unless_broken(kPollEvery))
            return TurnEnd::broken;
        const double before = progress.now;
        if (!rotator.position(progress.now, elevation, problem))
            return ended();
        watch(progress);
        if (std::fabs(progress.now - progress.target) <= kRotatorArrived)
            return TurnEnd::arrived;
        standing = std::fabs(progress.now - before) < kStandingStill ? standing + 1 : 0;
        if (standing >= kStandingReadings)
            return TurnEnd::stopped;
    }
}

std::string turn_bar(const TurnProgress& progress) {
    const double span = progress.target - progress.start;
    double done = span == 0 ? 1 : (progress.now - progress.start) / span;
    done = std::fmin(std::fmax(done, 0.0), 1.0);
    const int filled_cells = static_cast<int>(std::lround(done * kBarWidth));
    std::string bar = fixed(progress.start, 1) + " [";
    bar.append(static_cast<std::size_t>(filled_cells), '#');
    bar.append(static_cast<std::size_t>(kBarWidth - filled_cells), '.');
    bar += "] " + fixed(progress.target, 1) + " deg, at " + fixed(progress.now, 1);
    return bar;
}

std::string turn_done_line(const TurnProgress& progress, double bearing) {
    return filled("rotator at {} deg, for a bearing of {} deg",
                  {fixed(progress.now, 1), fixed(bearing, 2)});
}

}  // namespace wwl
