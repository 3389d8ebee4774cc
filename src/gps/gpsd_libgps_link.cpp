// The link to gpsd through gpsd's own client library, libgps, which follows
// its JSON protocol's versions: every call of the library is here.
#include <gps.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "gps/gpsd_link.hpp"

namespace wwl {

struct GpsdLink {
    gps_data_t data{};
};

void GpsdLinkDeleter::operator()(GpsdLink* link) const {
    gps_stream(&link->data, WATCH_DISABLE, nullptr);
    gps_close(&link->data);
    delete link;
}

GpsdLinkPtr connect_gpsd(const std::string& host, int port, std::string& error) {
    auto opened = std::make_unique<GpsdLink>();
    // The library tells its own failures (negative codes) in errno.
    if (gps_open(host.c_str(), std::to_string(port).c_str(), &opened->data) != 0) {
        error = gps_errstr(errno);
        return nullptr;
    }
    GpsdLinkPtr link(opened.release());
    if (gps_stream(&link->data, WATCH_ENABLE | WATCH_JSON, nullptr) != 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    return link;
}

int gpsd_descriptor(const GpsdLink& link) {
    return link.data.gps_fd;
}

// The library reads a line at a time and keeps the rest: everything it
// holds is read before the descriptor is waited on again.
bool read_gpsd(GpsdLink& link, std::vector<GpsReport>& reports, std::string& error) {
    do {
        if (gps_read(&link.data, nullptr, 0) < 0) {
            error = "the connection was closed";
            return false;
        }
        const gps_data_t& d = link.data;
        if ((d.set & MODE_SET) == 0)
            continue;  // no position report
        GpsReport report;
        report.mode = d.fix.mode;
        report.has_position = (d.set & LATLON_SET) != 0 && std::isfinite(d.fix.latitude) &&
                              std::isfinite(d.fix.longitude) && std::fabs(d.fix.latitude) <= 90 &&
                              std::fabs(d.fix.longitude) <= 180;
        report.position = GeodeticPoint{d.fix.latitude, d.fix.longitude};
        report.timed = (d.set & TIME_SET) != 0;
        report.time = report.timed
                          ? static_cast<double>(d.fix.time.tv_sec) + d.fix.time.tv_nsec / 1e9
                          : utc_now();
        report.simulated = (d.set & STATUS_SET) != 0 && d.fix.status == STATUS_SIM;
        reports.push_back(report);
    } while (gps_waiting(&link.data, 0));
    return true;
}

bool wait_for_gpsd(GpsdLink& link, int timeout_ms) {
    return gps_waiting(&link.data, timeout_ms < 0 ? 3600000000 : timeout_ms * 1000);
}

double utc_now() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

}  // namespace wwl
