// Which cell the receiver is in and when it has crossed into another one, as
// a function of the reports and of the time: no I/O. A position that jitters
// across an edge crosses once, when the new cell has held for the settle
// time or the receiver is well inside it; the locator is stale while there
// is no fix or no report has come for a while.
#pragma once

#include <string>
#include <vector>

#include "gps/gps_report.hpp"

namespace wwl {

struct TrackerSettings {
    int length = 6;             // the locator whose edges count: 4 or 6 characters
    double settle_seconds = 2;  // a new cell counts once it has held this long
    double settle_metres = 30;  // or once the receiver is this far inside every edge of it
    double stale_seconds = 5;   // no report for this long: stale
};

enum class GpsEventKind {
    crossing,  // into a new cell: `time` the first report in it, `from`, `to`
    stale,     // the locator is no longer current
    current,   // a fix again
};

struct GpsEvent {
    GpsEventKind kind = GpsEventKind::crossing;
    double time = 0;
    std::string from;
    std::string to;
    friend bool operator==(const GpsEvent&, const GpsEvent&) = default;
};

// The one clock of a run's events and settle times: the receiver's once a
// report has carried its time (a report without one is timed by the steady
// clock since the last that had one), or the computer's when none has for
// the stale time. Events before the clock is known wait for it.
enum class GpsClock { unknown, receiver, computer };

struct GpsTracker {
    bool placed = false;  // a cell has been taken
    std::string cell;     // the cell taken, of settings.length characters
    // A report in another cell, not yet held long enough.
    bool pending = false;
    std::string pending_cell;
    double pending_since = 0;  // the time of the first report in it
    bool stale = true;
    // The last fix, and when it arrived (the caller's steady clock, seconds).
    bool has_fix = false;
    GpsReport last_fix;
    double last_fix_at = 0;
    int mode = 0;  // of the last report
    GpsClock clock = GpsClock::unknown;
    double clock_offset = 0;  // the clock's time less the steady clock's
    // While the clock is unknown: when the first report came (steady
    // clock; below 0 before it), the computer's clock less the steady
    // clock then, and the events, timed by the steady clock.
    double first_report_at = -1;
    double computer_offset = 0;
    std::vector<GpsEvent> held;
};

// Takes one report that arrived at `now` (steady clock, seconds); the events
// it gives are added to `events`.
void take_report(GpsTracker& tracker, const TrackerSettings& settings, const GpsReport& report,
                 double now, std::vector<GpsEvent>& events);

// The time has come to `now`: a fix older than the stale time makes the
// locator stale.
void take_time(GpsTracker& tracker, const TrackerSettings& settings, double now,
               std::vector<GpsEvent>& events);

}  // namespace wwl
