// hamlib's rotctld network protocol, the few commands a turn needs: the
// rotator's state (\dump_state: its azimuth range as rotctld was started
// with it), its position (p), a new position (P AZ EL) and a stop (S); and
// the azimuth that turns the beam to a bearing within the rotator's range.
// Pure: bytes in, values out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wwl {

struct RotatorRange {
    double min_azimuth = 0;
    double max_azimuth = 360;
};

// The reply a command has.
enum class RotctldAsk {
    report,    // P, S: "RPRT 0", or RPRT with a negative error
    position,  // p: the azimuth and the elevation, a line each
    state,     // \dump_state: lines up to "done", min_az= and max_az= among them
};

enum class RotctldReplyStatus {
    incomplete,  // more bytes are to come
    answered,
    refused,  // RPRT with an error: `code`
    garbled,  // no reply of rotctld's
};

struct RotctldReply {
    RotctldReplyStatus status = RotctldReplyStatus::incomplete;
    std::size_t length = 0;  // the bytes of the reply, once it is whole
    int code = 0;            // an RPRT's number
    double azimuth = 0;
    double elevation = 0;
    RotatorRange range;
};

// The reply to `ask` at the start of `bytes`: whole, refused, garbled, or
// not yet whole.
RotctldReply read_rotctld_reply(RotctldAsk ask, std::string_view bytes);

inline constexpr std::string_view kRotctldState = "\\dump_state\n";
inline constexpr std::string_view kRotctldPosition = "p\n";
inline constexpr std::string_view kRotctldStop = "S\n";
// "P 123.45 0.00\n".
std::string rotctld_set_position(double azimuth, double elevation);

// The azimuth in the rotator's own range that points the beam at `bearing`
// (0 to 360 from true North), the one nearest to `now` where the range
// overlaps itself (-180 to 180, 0 to 450); false where none is in range.
bool azimuth_for_bearing(double bearing, double now, const RotatorRange& range, double& azimuth);

// A bearing of 0 to 360 for a rotator's azimuth (-90 is 270).
double bearing_of_azimuth(double azimuth);

}  // namespace wwl
