// gpsd's report lines, as the GPS mode reads them from the socket: no
// crash, no undefined behaviour; a position report that places the receiver
// is on the globe and gives a locator; the time is read back as written.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "gps/gpsd_json.hpp"
#include "gps/tracker.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    wwl::GpsReport report;
    report.time = 1798725727;
    bool timed = false;
    if (!wwl::read_gpsd_report(line, report, timed))
        return 0;
    if (report.mode < 0 || report.mode > 3 || !std::isfinite(report.time))
        std::abort();
    if (report.has_position && (std::fabs(report.position.latitude_deg) > 90 ||
                                std::fabs(report.position.longitude_deg) > 180))
        std::abort();
    // The report goes through the crossing rules as the program takes it.
    wwl::GpsTracker tracker;
    std::vector<wwl::GpsEvent> events;
    wwl::take_report(tracker, wwl::TrackerSettings{}, report, 0, events);
    if (wwl::is_fix(report) && tracker.cell.size() != 6)
        std::abort();
    if (timed && report.time >= 0 && report.time < 253402300800.0) {
        double again = 0;
        const std::string text = wwl::utc_text(report.time);
        if (!wwl::read_utc(text, again) || again != std::floor(report.time))
            std::abort();
    }
    return 0;
}
