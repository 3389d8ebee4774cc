/*
 * Turns position reports and the passing of time into crossing, stale and current events.
 * take_report puts a report on the run's clock, then updates the fix and the cell; take_time
 * covers the silence between reports. Both change the same GpsTracker and need `now` from the same
 * steady clock. New events go through emit, which holds them in the tracker until choose_clock
 * settles the clock that stamps them.
 */
#include "gps/tracker.hpp"

#include <algorithm>
#include <utility>

#include "grid/cell_edges.hpp"

namespace wwl {

namespace {

std::string cell_of(const GeodeticPoint& point, int length) {
    char text[kMaxMaidenheadLength];
    if (!encode_maidenhead(point, length, text))
        return {};
    return std::string(text, static_cast<std::size_t>(length));
}

void emit(GpsTracker& tracker, GpsEvent event, std::vector<GpsEvent>& events) {
    (tracker.clock == GpsClock::unknown ? tracker.held : events).push_back(std::move(event));
}

// Gives one event per gap, as the flag stays set until the next fix. A tracker starts stale, so
// nothing is given before the first fix.
void become_stale(GpsTracker& tracker, double time, std::vector<GpsEvent>& events) {
    if (tracker.stale)
        return;
    tracker.stale = true;
    emit(tracker, GpsEvent{GpsEventKind::stale, time, {}, {}}, events);
}

// What was timed by the steady clock while the clock was unknown is put on
// the clock chosen, and the events held go out.
void choose_clock(GpsTracker& tracker, GpsClock clock, double offset,
                  std::vector<GpsEvent>& events) {
    tracker.clock = clock;
    tracker.clock_offset = offset;
    // Both shift even with nothing pending and no fix yet; take_report writes them afresh before
    // they are read.
    tracker.pending_since += offset;
    tracker.last_fix.time += offset;
    for (GpsEvent& event : tracker.held) {
        event.time += offset;
        events.push_back(std::move(event));
    }
    tracker.held.clear();
}

// The report's time on the run's clock.
double clock_time(GpsTracker& tracker, const GpsReport& report, double now,
                  std::vector<GpsEvent>& events) {
    if (tracker.clock == GpsClock::unknown) {
        if (report.timed) {
            choose_clock(tracker, GpsClock::receiver, report.time - now, events);
        } else if (tracker.first_report_at < 0) {
            tracker.first_report_at = now;
            tracker.computer_offset = report.time - now;
        }
    }
    if (tracker.clock == GpsClock::receiver && report.timed) {
        tracker.clock_offset = report.time - now;
        return report.time;
    }
    // While the clock is unknown the offset is still 0, which leaves the steady time. On the
    // computer's clock timed reports end here too.
    return now + tracker.clock_offset;
}

}  // namespace

void take_report(GpsTracker& tracker, const TrackerSettings& settings, const GpsReport& report,
                 double now, std::vector<GpsEvent>& events) {
    const double time = clock_time(tracker, report, now, events);
    // A simulated fix is no fix: the mode shown is none.
    tracker.mode = report.simulated ? std::min(report.mode, kNoFix) : report.mode;
    const std::string cell = is_fix(report) ? cell_of(report.position, settings.length) : "";
    if (cell.empty()) {
        // No fix: the cell taken stays, and so does one that was pending;
        // the first fix after the gap tells whether it held.
        become_stale(tracker, time, events);
        return;
    }
    tracker.has_fix = true;
    tracker.last_fix = report;
    tracker.last_fix.time = time;
    tracker.last_fix_at = now;
    if (tracker.stale) {
        tracker.stale = false;
        emit(tracker, GpsEvent{GpsEventKind::current, time, {}, {}}, events);
    }
    // The first cell is taken at once and without a crossing, as there is no cell to leave.
    if (!tracker.placed) {
        tracker.placed = true;
        tracker.cell = cell;
        return;
    }
    if (cell == tracker.cell) {
        tracker.pending = false;  // back before the other cell held
        return;
    }
    // A different new cell restarts the wait: one entered at 10 and left for another at 11 leaves
    // 11 as the start.
    if (!tracker.pending || tracker.pending_cell != cell) {
        tracker.pending = true;
        tracker.pending_cell = cell;
        tracker.pending_since = time;
    }
    // The event carries the first report's time, not this one's, so it can follow a stale event
    // with a later time.
    if (time - tracker.pending_since >= settings.settle_seconds ||
        metres_inside(cell, report.position) >= settings.settle_metres) {
        emit(tracker, GpsEvent{GpsEventKind::crossing, tracker.pending_since, tracker.cell, cell},
             events);
        tracker.cell = cell;
        tracker.pending = false;
    }
}

void take_time(GpsTracker& tracker, const TrackerSettings& settings, double now,
               std::vector<GpsEvent>& events) {
    // The clock is chosen first, so that a stale event from the same call goes out already on it.
    if (tracker.clock == GpsClock::unknown && tracker.first_report_at >= 0 &&
        now - tracker.first_report_at > settings.stale_seconds)
        choose_clock(tracker, GpsClock::computer, tracker.computer_offset, events);
    // A fix stamped 1000 that arrived at 10 gives 1006 when `now` is 16.
    if (tracker.has_fix && now - tracker.last_fix_at > settings.stale_seconds)
        become_stale(tracker, tracker.last_fix.time + (now - tracker.last_fix_at), events);
}

}  // namespace wwl
