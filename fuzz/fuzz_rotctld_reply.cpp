// rotctld's replies, as a rotator's link reads them from the socket: no
// crash, no undefined behaviour; a whole reply is no longer than the bytes
// and is read the same from them alone; a range read is one a rotator can
// have, and every bearing has at most one azimuth in it, within it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rotator/rotctld_protocol.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const wwl::RotctldAsk ask :
         {wwl::RotctldAsk::report, wwl::RotctldAsk::position, wwl::RotctldAsk::state}) {
        const wwl::RotctldReply reply = wwl::read_rotctld_reply(ask, bytes);
        if (reply.status == wwl::RotctldReplyStatus::incomplete ||
            reply.status == wwl::RotctldReplyStatus::garbled)
            continue;
        if (reply.length == 0 || reply.length > size)
            std::abort();
        const wwl::RotctldReply alone = wwl::read_rotctld_reply(ask, bytes.substr(0, reply.length));
        if (alone.status != reply.status || alone.length != reply.length)
            std::abort();
        if (ask != wwl::RotctldAsk::state || reply.status != wwl::RotctldReplyStatus::answered)
            continue;
        const wwl::RotatorRange& range = reply.range;
        if (!(range.max_azimuth - range.min_azimuth >= 1))
            std::abort();
        for (double bearing = 0; bearing < 360; bearing += 45) {
            double azimuth = 0;
            if (wwl::azimuth_for_bearing(bearing, range.min_azimuth, range, azimuth) &&
                (azimuth < range.min_azimuth || azimuth > range.max_azimuth ||
                 std::fabs(std::remainder(azimuth - bearing, 360.0)) > 0.01))
                std::abort();
        }
    }
    return 0;
}
