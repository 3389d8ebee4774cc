// The GPS mode's screen, drawn into the screen model (the renderer sends
// what changed): the locator in large letters with its 8 and 10 characters
// below, whether it is current or stale, the position, the fix and its age,
// the edges of the six-character cell with the cell across each, the
// target's distance and bearing when there is one, and the last crossings. No I/O.
#pragma once

#include <deque>
#include <string>

#include "console/screen.hpp"
#include "gps/gps_target.hpp"
#include "gps/tracker.hpp"

namespace wwl {

// Crossings kept for the screen.
inline constexpr std::size_t kShownCrossings = 10;

struct GpsView {
    std::string address;  // gpsd's, "HOST:PORT"
    // Why there is no link to gpsd, as its message says; empty while linked.
    std::string link_problem;
    bool linked = false;
    const GpsTracker* tracker = nullptr;
    double now = 0;                     // the steady clock, seconds, for the fix's age
    std::deque<std::string> crossings;  // "TIME FROM TO", the newest last
    // With --target: the target, whose distance and bearing from the fix
    // the screen shows.
    const GpsTarget* target = nullptr;
    // With --rotate: why the rotator was let go; empty while it follows.
    std::string rotator_problem;
};

// Adds a crossing's line to the view, the oldest one dropped when there are
// more than the screen shows.
void add_crossing(GpsView& view, std::string line);

void draw_gps_screen(const GpsView& view, Screen& screen);

// "52:31:12.0N 13:30:00.4E": degrees, minutes and seconds to a tenth.
std::string dms_text(const GeodeticPoint& point);

}  // namespace wwl
