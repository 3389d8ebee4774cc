// The home station's configuration file, as a person may have edited it:
// no crash, no undefined behaviour; a station it finds is a place on the
// globe, read back the same from its own text; a fault names a line of the
// text; the text written with a new station reads that station.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "station/station.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const wwl::StationConfigRead read = wwl::read_station_config(text);
    if (read.status == wwl::StationConfig::found) {
        const wwl::HomeStation& station = read.station;
        if (!(std::fabs(station.point.latitude_deg) <= 90) ||
            !(std::fabs(station.point.longitude_deg) <= 180))
            std::abort();
        wwl::HomeStation again;
        wwl::Refusal refusal;
        if (!wwl::read_station_value(station.text, again, refusal) || again.text != station.text)
            std::abort();
    }
    if (read.status == wwl::StationConfig::faulty && (read.fault_line == 0 || read.fault.empty()))
        std::abort();
    if (read.status != wwl::StationConfig::faulty) {
        const wwl::StationConfigRead rewritten =
            wwl::read_station_config(wwl::with_station(text, "JN45ab"));
        if (rewritten.status != wwl::StationConfig::found || rewritten.station.text != "JN45ab")
            std::abort();
    }
    return 0;
}
