// gpsd's reports as its JSON protocol writes them: one object a line, each
// with its "class". Only the position reports ("TPV") are read; every other
// line, and a line that is no JSON object, is left. No I/O.
#pragma once

#include <string>
#include <string_view>

#include "gps/gps_report.hpp"

namespace wwl {

// What a client sends to have gpsd report in JSON.
inline constexpr std::string_view kGpsdWatch = "?WATCH={\"enable\":true,\"json\":true};\n";

// Reads one line; true when it is a position report. `timed` tells whether
// it carried its fix's time (`report.time`, left as it was otherwise).
bool read_gpsd_report(std::string_view line, GpsReport& report, bool& timed);

// "2026-12-31T14:02:07.000Z" (fractions of a second and the Z optional)
// to seconds since 1970; false for any other text.
bool read_utc(std::string_view text, double& time);

// Seconds since 1970 as "2026-12-31T14:02:07Z", the second rounded down.
std::string utc_text(double time);

}  // namespace wwl
