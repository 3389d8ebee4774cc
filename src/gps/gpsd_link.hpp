// The link to gpsd: connected, asked for its position reports, and read as
// they come. One file implements it: gpsd_libgps_link.cpp through gpsd's
// client library, or gpsd_socket_link.cpp, which speaks gpsd's JSON over a
// socket itself (for the statically linked program, which the library
// cannot go into).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gps/gps_report.hpp"

namespace wwl {

struct GpsdLink;
struct GpsdLinkDeleter {
    void operator()(GpsdLink* link) const;
};
using GpsdLinkPtr = std::unique_ptr<GpsdLink, GpsdLinkDeleter>;

// Connects to gpsd at `host` and `port` and asks for its reports; empty with
// `error` saying why not (the system's text, as "Connection refused").
GpsdLinkPtr connect_gpsd(const std::string& host, int port, std::string& error);

// The descriptor to wait on for the link's input.
int gpsd_descriptor(const GpsdLink& link);

// Reads what has come and adds the position reports to `reports`, each with
// its fix's time or, when it has none, the time it arrived. False when
// gpsd has gone, `error` saying how.
bool read_gpsd(GpsdLink& link, std::vector<GpsReport>& reports, std::string& error);

// Waits up to `timeout_ms` for the link's input (-1: however long); true
// when there is some (or gpsd has gone).
bool wait_for_gpsd(GpsdLink& link, int timeout_ms);

// The time now as UTC seconds since 1970, for a report that gives none.
double utc_now();

}  // namespace wwl
