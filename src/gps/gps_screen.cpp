#include "gps/gps_screen.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "gps/big_text.hpp"
#include "gps/gps_texts.hpp"
#include "grid/cell_edges.hpp"
#include "text/message_text.hpp"

namespace wwl {

namespace {

constexpr Attribute kPlain = 0x07;
constexpr Attribute kBar = 0x70;      // black on grey
constexpr Attribute kBright = 0x0F;   // the current locator
constexpr Attribute kFaded = 0x08;    // a stale one
constexpr Attribute kGood = 0x0A;     // green
constexpr Attribute kBad = 0x0C;      // red
constexpr Attribute kHeading = 0x0E;  // yellow

constexpr int kLeft = 3;
constexpr int kBigRow = 3;
constexpr int kLocatorRow = 9;
constexpr int kStateRow = 10;
constexpr int kPositionRow = 12;
constexpr int kFixRow = 14;
constexpr int kEdgesRow = 16;
constexpr int kTargetRow = 22;
constexpr int kLabelWidth = 10;
constexpr int kCrossingsCol = 44;
constexpr int kCrossingsRow = 12;
constexpr int kKeysRow = 24;
// Why the rotator was let go, under the title.
constexpr int kRotatorRow = 2;

// Writes `text` from `col` on, as far as the row goes.
int put(Screen& screen, int row, int col, std::string_view text, Attribute attr = kPlain) {
    for (char c : text) {
        if (col > kColumns)
            break;
        screen.at(row, col++) = Cell{is_printable(c) ? c : '?', attr};
    }
    return col;
}

std::string formatted(const char* format, double a, double b) {
    char text[64];
    const int n = std::snprintf(text, sizeof text, format, a, b);
    return std::string(text, n > 0 ? static_cast<std::size_t>(n) : 0);
}

std::string angle_text(double degrees, char positive, char negative) {
    // In hundredths of a second of arc, rounded once: a hundredth that
    // rounds up carries into the seconds, the minutes and the degrees.
    const double hundredths = std::round(std::fabs(degrees) * 360000);
    const auto total = static_cast<long long>(hundredths);
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%lld:%02lld:%02lld.%02lld%c", total / 360000,
                                total / 6000 % 60, total / 100 % 60, total % 100,
                                degrees < 0 ? negative : positive);
    return std::string(text, n > 0 ? static_cast<std::size_t>(n) : 0);
}

std::string locator_of(const GeodeticPoint& point, int length) {
    char text[kMaxMaidenheadLength];
    if (!encode_maidenhead(point, length, text))
        return {};
    return std::string(text, static_cast<std::size_t>(length));
}

void draw_state(const GpsView& view, const GpsTracker& tracker, Screen& screen, bool stale) {
    if (!view.linked) {
        if (view.link_problem.empty()) {
            put(screen, kStateRow, kLeft, filled(gps_text::kConnecting, {view.address}), kBad);
        } else {
            put(screen, kStateRow, kLeft, view.link_problem, kBad);
            put(screen, kStateRow + 1, kLeft, gps_text::kRetrying);
        }
    } else if (!tracker.has_fix) {
        put(screen, kStateRow, kLeft, gps_text::kWaiting, kHeading);
    } else if (!stale) {
        put(screen, kStateRow, kLeft, gps_text::kCurrent, kGood);
    } else if (tracker.mode < kFix2d) {
        put(screen, kStateRow, kLeft, gps_text::kStaleNoFix, kBad);
    } else {
        const auto age = static_cast<long long>(view.now - tracker.last_fix_at);
        put(screen, kStateRow, kLeft, filled(gps_text::kStaleOld, {std::to_string(age)}), kBad);
    }
}

void draw_edge(Screen& screen, int row, std::string_view name, const CellEdge& edge) {
    put(screen, row, kLeft + 2, name);
    const int col = put(screen, row, kLeft + kLabelWidth,
                        edge.metres < 1000 ? formatted("%6.0f m  ", edge.metres, 0)
                                           : formatted("%6.2f km ", edge.metres / 1000, 0));
    put(screen, row, col + 2, edge.across.empty() ? gps_text::kPole : edge.across);
}

void draw_fix(const GpsView& view, const GpsTracker& tracker, Screen& screen, bool stale) {
    const GpsReport& fix = tracker.last_fix;
    const GeodeticPoint& p = fix.position;
    put(screen, kPositionRow, kLeft, gps_text::kPosition);
    put(screen, kPositionRow, kLeft + kLabelWidth,
        formatted("%.6f %.6f", p.latitude_deg, p.longitude_deg));
    put(screen, kPositionRow + 1, kLeft + kLabelWidth,
        angle_text(p.latitude_deg, 'N', 'S') + " " + angle_text(p.longitude_deg, 'E', 'W'));
    put(screen, kFixRow, kLeft, gps_text::kFix);
    const auto age = static_cast<long long>(std::max(0.0, view.now - tracker.last_fix_at));
    const std::string_view mode = tracker.mode >= kFix3d   ? gps_text::kFix3d
                                  : tracker.mode >= kFix2d ? gps_text::kFix2d
                                                           : gps_text::kFixNone;
    put(screen, kFixRow, kLeft + kLabelWidth,
        filled(gps_text::kFixAge, {mode, std::to_string(age)}), stale ? kBad : kPlain);

    const CellEdges edges = cell_edges(p, 6);
    put(screen, kEdgesRow, kLeft, filled(gps_text::kEdgesOf, {edges.locator}), kHeading);
    draw_edge(screen, kEdgesRow + 1, gps_text::kNorth, edges.north);
    draw_edge(screen, kEdgesRow + 2, gps_text::kSouth, edges.south);
    draw_edge(screen, kEdgesRow + 3, gps_text::kEast, edges.east);
    draw_edge(screen, kEdgesRow + 4, gps_text::kWest, edges.west);

    TargetPath path;
    if (view.target != nullptr && path_to_target(p, *view.target, path)) {
        put(screen, kTargetRow, kLeft, gps_text::kTarget);
        put(screen, kTargetRow, kLeft + kLabelWidth, view.target->name);
        put(screen, kTargetRow + 1, kLeft + kLabelWidth, target_path_text(path),
            stale ? kBad : kPlain);
    }
}

}  // namespace

std::string dms_text(const GeodeticPoint& point) {
    return angle_text(point.latitude_deg, 'N', 'S') + " " +
           angle_text(point.longitude_deg, 'E', 'W');
}

void add_crossing(GpsView& view, std::string line) {
    view.crossings.push_back(std::move(line));
    if (view.crossings.size() > kShownCrossings)
        view.crossings.pop_front();
}

void draw_gps_screen(const GpsView& view, Screen& screen) {
    for (auto& row : screen.cells) row.fill(Cell{' ', kPlain});
    const GpsTracker& tracker = *view.tracker;
    const bool stale = tracker.stale || !view.linked;

    for (int c = 1; c <= kColumns; ++c) screen.at(1, c) = Cell{' ', kBar};
    put(screen, 1, 1, gps_text::kTitle, kBar);
    const std::string gpsd = filled(gps_text::kGpsdAt, {view.address});
    put(screen, 1, std::max(1, kColumns + 1 - static_cast<int>(gpsd.size())), gpsd, kBar);

    if (tracker.has_fix) {
        const GeodeticPoint& p = tracker.last_fix.position;
        const std::string six = locator_of(p, 6);
        draw_big_text(screen, kBigRow, kLeft, six, stale ? kFaded : kBright);
        put(screen, kLocatorRow, kLeft, six + "   " + locator_of(p, 8) + "   " + locator_of(p, 10),
            stale ? kFaded : kPlain);
        draw_fix(view, tracker, screen, stale);
    }
    draw_state(view, tracker, screen, stale);

    if (!view.rotator_problem.empty())
        put(screen, kRotatorRow, kLeft, view.rotator_problem, kBad);

    put(screen, kCrossingsRow, kCrossingsCol, gps_text::kCrossings, kHeading);
    int row = kCrossingsRow + 1;
    for (const std::string& line : view.crossings) put(screen, row++, kCrossingsCol, line);

    const int end = put(screen, kKeysRow, 1, gps_text::kKeys);
    screen.row = kKeysRow;
    screen.col = end;
    screen.foreground = 7;
    screen.background = 0;
}

}  // namespace wwl
