#include "gps/tracker.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "gps/gps_options.hpp"

namespace wwl {
namespace {

// A report: the receiver's time (seconds after the start), its mode and
// its longitude along 52.52 N, where 13.5 E is the edge between JO62rm and
// JO62sm (one metre is about 0.0000148 degrees of longitude there).
struct Step {
    double time;
    int mode;
    double longitude;
};

struct Expected {
    GpsEventKind kind;
    double time;
    const char* from = "";
    const char* to = "";
};

struct SequenceCase {
    const char* name;
    double settle_seconds;
    std::vector<Step> steps;
    std::vector<Expected> events;
};

void PrintTo(const SequenceCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr double kWest = 13.4999;     // 7 m west of the edge
constexpr double kEast = 13.50005;    // 3 m east of it
constexpr double kFarEast = 13.5006;  // 41 m east of it

class Sequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(Sequence, GivesItsEvents) {
    const SequenceCase& c = GetParam();
    TrackerSettings settings;
    settings.settle_seconds = c.settle_seconds;
    GpsTracker tracker;
    std::vector<GpsEvent> events;
    for (const Step& step : c.steps) {
        GpsReport report;
        report.mode = step.mode;
        report.has_position = step.mode >= kFix2d;
        report.position = GeodeticPoint{52.52, step.longitude};
        report.time = step.time;
        report.timed = true;
        take_report(tracker, settings, report, step.time, events);
    }
    std::vector<GpsEvent> expected;
    for (const Expected& e : c.events) expected.push_back(GpsEvent{e.kind, e.time, e.from, e.to});
    EXPECT_EQ(events, expected);
}

constexpr GpsEventKind kCrossing = GpsEventKind::crossing;
constexpr GpsEventKind kStale = GpsEventKind::stale;
constexpr GpsEventKind kCurrent = GpsEventKind::current;

INSTANTIATE_TEST_SUITE_P(
    Reports, Sequence,
    ::testing::Values(
        SequenceCase{"first_fix_is_no_crossing", 2, {{0, 3, kEast}}, {{kCurrent, 0}}},
        SequenceCase{"held_two_seconds_crosses_at_its_first_report",
                     2,
                     {{0, 3, kWest}, {1, 3, kEast}, {2, 3, kEast}, {3, 3, kEast}},
                     {{kCurrent, 0}, {kCrossing, 1, "JO62rm", "JO62sm"}}},
        SequenceCase{"jitter_across_the_edge_never_crosses",
                     2,
                     {{0, 3, kWest},
                      {1, 3, kEast},
                      {2, 3, kWest},
                      {3, 3, kEast},
                      {4, 3, kWest},
                      {5, 3, kEast},
                      {6, 3, kWest}},
                     {{kCurrent, 0}}},
        SequenceCase{"tens_of_metres_inside_crosses_at_once",
                     2,
                     {{0, 3, kWest}, {1, 3, kFarEast}},
                     {{kCurrent, 0}, {kCrossing, 1, "JO62rm", "JO62sm"}}},
        SequenceCase{"settle_zero_crosses_at_the_first_report",
                     0,
                     {{0, 3, kWest}, {1, 3, kEast}, {2, 3, kWest}},
                     {{kCurrent, 0},
                      {kCrossing, 1, "JO62rm", "JO62sm"},
                      {kCrossing, 2, "JO62sm", "JO62rm"}}},
        SequenceCase{"no_fix_is_stale_and_the_next_fix_current",
                     2,
                     {{0, 3, kWest}, {1, 1, 0}, {2, 1, 0}, {3, 2, kWest}},
                     {{kCurrent, 0}, {kStale, 1}, {kCurrent, 3}}},
        SequenceCase{
            "a_cell_entered_before_a_gap_holds_across_it",
            2,
            {{0, 3, kWest}, {1, 3, kEast}, {2, 1, 0}, {4, 3, kEast}},
            {{kCurrent, 0}, {kStale, 2}, {kCurrent, 4}, {kCrossing, 1, "JO62rm", "JO62sm"}}},
        SequenceCase{"before_any_fix_nothing_happens", 2, {{0, 1, 0}, {1, 0, 0}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Staleness, NoReportForTheStaleTimeMakesItStaleOnce) {
    TrackerSettings settings;
    GpsTracker tracker;
    std::vector<GpsEvent> events;
    GpsReport report{3, true, GeodeticPoint{52.52, kWest}, 100, true};
    take_report(tracker, settings, report, 10, events);
    take_time(tracker, settings, 10 + settings.stale_seconds, events);
    EXPECT_FALSE(tracker.stale);
    take_time(tracker, settings, 11 + settings.stale_seconds, events);
    take_time(tracker, settings, 20 + settings.stale_seconds, events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].kind, GpsEventKind::stale);
    EXPECT_TRUE(tracker.stale);
}

TEST(Precision, FourCountsOnlySquares) {
    TrackerSettings settings;
    settings.length = 4;
    GpsTracker tracker;
    std::vector<GpsEvent> events;
    // Across a subsquare edge at 13.5 E, then across the square edge at 14 E.
    for (const auto& [time, longitude] : std::vector<std::pair<double, double>>{
             {0, 13.49}, {1, 13.51}, {4, 13.52}, {5, 13.99}, {6, 14.01}, {9, 14.02}}) {
        GpsReport report{3, true, GeodeticPoint{52.52, longitude}, time, true};
        take_report(tracker, settings, report, time, events);
    }
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], (GpsEvent{GpsEventKind::crossing, 6, "JO62", "JO72"}));
}

struct SettleCase {
    const char* name;
    std::vector<std::string> args;
    double reported_at;  // the report after which the crossing is told
};

void PrintTo(const SettleCase& c, std::ostream* os) {
    *os << c.name;
}

class SettleOption : public ::testing::TestWithParam<SettleCase> {};

// A report a second, 3 m into the next cell from second 1 on: the crossing,
// timed at second 1, is told once the cell has held for --settle seconds.
TEST_P(SettleOption, SetsWhenACrossingIsTold) {
    std::vector<std::string_view> args(GetParam().args.begin(), GetParam().args.end());
    GpsOptions options;
    std::string error;
    ASSERT_EQ(parse_gps_options(args.data(), static_cast<int>(args.size()), options, error),
              GpsArguments::run)
        << error;
    const TrackerSettings settings = tracker_settings(options);
    GpsTracker tracker;
    std::vector<GpsEvent> events;
    for (double time = 0; time <= 8; ++time) {
        GpsReport report{3, true, GeodeticPoint{52.52, time == 0 ? kWest : kEast}, time, true};
        take_report(tracker, settings, report, time, events);
        const bool told = events.size() == 2;
        EXPECT_EQ(told, time >= GetParam().reported_at) << "at second " << time;
        if (told) {
            EXPECT_EQ(events[1], (GpsEvent{GpsEventKind::crossing, 1, "JO62rm", "JO62sm"}));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Options, SettleOption,
                         ::testing::Values(SettleCase{"default_two_seconds", {"--gps"}, 3},
                                           SettleCase{
                                               "zero_at_once", {"--gps", "--settle", "0"}, 1},
                                           SettleCase{"five", {"--gps", "--settle", "5"}, 6},
                                           SettleCase{"fraction", {"--gps", "--settle=3.5"}, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The receiver's clock is 1000 s at the steady clock's 10 s; the computer's
// is years ahead of it, as when a drive is replayed.
constexpr double kComputer = 1.8e9;

GpsReport report_at(int mode, double time, bool timed, bool simulated = false) {
    GpsReport report{mode, mode >= kFix2d, GeodeticPoint{52.52, kWest}, time, timed, simulated};
    return report;
}

struct ClockCase {
    const char* name;
    std::vector<GpsReport> reports;  // one a second from the steady clock's 10 s
    double then;                     // the steady clock at the end
    std::vector<Expected> events;
};

void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.name;
}

class OneClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(OneClock, StampsEveryEventOnIt) {
    const ClockCase& c = GetParam();
    TrackerSettings settings;
    GpsTracker tracker;
    std::vector<GpsEvent> events;
    double now = 10;
    for (const GpsReport& report : c.reports) {
        take_report(tracker, settings, report, now, events);
        take_time(tracker, settings, now, events);
        now += 1;
    }
    take_time(tracker, settings, c.then, events);
    std::vector<GpsEvent> expected;
    for (const Expected& e : c.events) expected.push_back(GpsEvent{e.kind, e.time, e.from, e.to});
    EXPECT_EQ(events, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, OneClock,
    ::testing::Values(ClockCase{"report_without_time_on_the_receivers_clock",
                                {report_at(3, 1000, true), report_at(1, kComputer + 1, false)},
                                11,
                                {{kCurrent, 1000}, {kStale, 1001}}},
                      ClockCase{"first_fix_without_time_waits_for_the_receivers_clock",
                                {report_at(3, kComputer, false), report_at(3, 1001, true)},
                                11,
                                {{kCurrent, 1000}}},
                      ClockCase{
                          "receiver_that_gives_no_time_is_on_the_computers_clock",
                          {report_at(3, kComputer, false), report_at(1, kComputer + 1, false)},
                          10 + 6,
                          {{kCurrent, kComputer}, {kStale, kComputer + 1}}},
                      ClockCase{"stale_by_time_carries_the_time_it_went_stale",
                                {report_at(3, 1000, true)},
                                10 + 6,
                                {{kCurrent, 1000}, {kStale, 1006}}},
                      ClockCase{"simulated_fix_of_a_receiver_in_demo_mode_is_no_fix",
                                {report_at(3, 1000, true, true), report_at(3, 1001, true, true)},
                                11,
                                {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wwl
