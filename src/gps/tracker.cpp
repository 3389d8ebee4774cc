#include "gps/tracker.hpp"

#include "grid/cell_edges.hpp"

namespace wwl {

namespace {

std::string cell_of(const GeodeticPoint& point, int length) {
    char text[kMaxMaidenheadLength];
    if (!encode_maidenhead(point, length, text))
        return {};
    return std::string(text, static_cast<std::size_t>(length));
}

void become_stale(GpsTracker& tracker, double time, std::vector<GpsEvent>& events) {
    if (tracker.stale)
        return;
    tracker.stale = true;
    events.push_back(GpsEvent{GpsEventKind::stale, time, {}, {}});
}

}  // namespace

void take_report(GpsTracker& tracker, const TrackerSettings& settings, const GpsReport& report,
                 double now, std::vector<GpsEvent>& events) {
    tracker.mode = report.mode;
    const std::string cell = is_fix(report) ? cell_of(report.position, settings.length) : "";
    if (cell.empty()) {
        // No fix: the cell taken stays, and so does one that was pending;
        // the first fix after the gap tells whether it held.
        become_stale(tracker, report.time, events);
        return;
    }
    tracker.has_fix = true;
    tracker.last_fix = report;
    tracker.last_fix_at = now;
    if (tracker.stale) {
        tracker.stale = false;
        events.push_back(GpsEvent{GpsEventKind::current, report.time, {}, {}});
    }
    if (!tracker.placed) {
        tracker.placed = true;
        tracker.cell = cell;
        return;
    }
    if (cell == tracker.cell) {
        tracker.pending = false;  // back before the other cell held
        return;
    }
    if (!tracker.pending || tracker.pending_cell != cell) {
        tracker.pending = true;
        tracker.pending_cell = cell;
        tracker.pending_since = report.time;
    }
    if (report.time - tracker.pending_since >= settings.settle_seconds ||
        metres_inside(cell, report.position) >= settings.settle_metres) {
        events.push_back(
            GpsEvent{GpsEventKind::crossing, tracker.pending_since, tracker.cell, cell});
        tracker.cell = cell;
        tracker.pending = false;
    }
}

void take_time(GpsTracker& tracker, const TrackerSettings& settings, double now,
               std::vector<GpsEvent>& events) {
    if (tracker.has_fix && now - tracker.last_fix_at > settings.stale_seconds)
        become_stale(tracker, tracker.last_fix.time + (now - tracker.last_fix_at), events);
}

}  // namespace wwl
