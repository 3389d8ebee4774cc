#include "rotator/rotctld_protocol.hpp"

#include <cmath>

#include "text/decimal.hpp"

namespace wwl {

namespace {

// A reply line longer than this, or a state of more lines, is none of
// rotctld's.
constexpr std::size_t kLongestLine = 256;
constexpr int kMostStateLines = 64;

bool read_number(std::string_view text, double& value) {
    if (text.starts_with('+'))
        text.remove_prefix(1);
    return !text.empty() && read_double(text, value) == text.size() && std::isfinite(value);
}

// "RPRT -1": its number.
bool read_report(std::string_view line, int& code) {
    if (!line.starts_with("RPRT "))
        return false;
    double value = 0;
    if (!read_number(line.substr(5), value) || value != std::floor(value) ||
        std::fabs(value) > 1000)
        return false;
    code = static_cast<int>(value);
    return true;
}

RotctldReply garbled() {
    RotctldReply reply;
    reply.status = RotctldReplyStatus::garbled;
    return reply;
}

bool plausible(const RotatorRange& range) {
    return range.min_azimuth >= -360 && range.max_azimuth <= 720 &&
           range.max_azimuth - range.min_azimuth >= 1;
}

}  // namespace

RotctldReply read_rotctld_reply(RotctldAsk ask, std::string_view bytes) {
    RotctldReply reply;
    // The old state's lines: protocol 0, the model, then the four limits.
    bool numbered_state = false;
    bool have_min = false;
    bool have_max = false;
    int lines = 0;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string_view::npos;
         start = end + 1) {
        std::string_view line = bytes.substr(start, end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.size() > kLongestLine)
            return garbled();
        ++lines;
        reply.length = end + 1;
        int code = 0;
        if (read_report(line, code)) {
            if (code != 0 || ask == RotctldAsk::report) {
                reply.code = code;
                reply.status =
                    code == 0 ? RotctldReplyStatus::answered : RotctldReplyStatus::refused;
                return reply;
            }
            return garbled();  // RPRT 0 before the values it ends
        }
        if (ask == RotctldAsk::report)
            return garbled();
        if (ask == RotctldAsk::position) {
            double value = 0;
            if (!read_number(line, value))
                return garbled();
            (lines == 1 ? reply.azimuth : reply.elevation) = value;
            if (lines == 2) {
                reply.status = RotctldReplyStatus::answered;
                return reply;
            }
            continue;
        }
        // The state.
        if (lines > kMostStateLines)
            return garbled();
        if (lines == 1) {
            numbered_state = line == "0";
            continue;
        }
        double value = 0;
        if (numbered_state) {
            if (lines == 3 || lines == 4) {
                if (!read_number(line, value))
                    return garbled();
                (lines == 3 ? reply.range.min_azimuth : reply.range.max_azimuth) = value;
            } else if (lines == 6) {
                if (!plausible(reply.range))
                    return garbled();
                reply.status = RotctldReplyStatus::answered;
                return reply;
            }
            continue;
        }
        if (line == "done") {
            if (!have_min || !have_max || !plausible(reply.range))
                return garbled();
            reply.status = RotctldReplyStatus::answered;
            return reply;
        }
        if (line.starts_with("min_az=")) {
            if (!read_number(line.substr(7), reply.range.min_azimuth))
                return garbled();
            have_min = true;
        } else if (line.starts_with("max_az=")) {
            if (!read_number(line.substr(7), reply.range.max_azimuth))
                return garbled();
            have_max = true;
        }
    }
    if (bytes.size() - start > kLongestLine)
        return garbled();
    reply.length = 0;
    return RotctldReply{};
}

std::string rotctld_set_position(double azimuth, double elevation) {
    char text[2 * kDecimalRoom + 8];
    char* at = text;
    *at++ = 'P';
    *at++ = ' ';
    at = write_fixed(at, azimuth, 2);
    *at++ = ' ';
    at = write_fixed(at, elevation, 2);
    *at++ = '\n';
    return std::string(text, at);
}

bool azimuth_for_bearing(double bearing, double now, const RotatorRange& range, double& azimuth) {
    // A bearing that rounds to the range's edge is taken as on it.
    constexpr double kSlack = 0.005;
    bool found = false;
    for (int turns = -2; turns <= 2; ++turns) {
        const double candidate = bearing + 360.0 * turns;
        if (candidate < range.min_azimuth - kSlack || candidate > range.max_azimuth + kSlack)
            continue;
        const double clamped =
            std::fmin(std::fmax(candidate, range.min_azimuth), range.max_azimuth);
        if (!found || std::fabs(clamped - now) < std::fabs(azimuth - now)) {
            azimuth = clamped;
            found = true;
        }
    }
    return found;
}

double bearing_of_azimuth(double azimuth) {
    double bearing = std::fmod(azimuth, 360.0);
    if (bearing < 0)
        bearing += 360.0;
    return bearing;
}

}  // namespace wwl
