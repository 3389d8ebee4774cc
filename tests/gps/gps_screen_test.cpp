#include "gps/gps_screen.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "grid/geodesic.hpp"

namespace wwl {
namespace {

std::string row_text(const Screen& screen, int row) {
    std::string text;
    for (int c = 1; c <= kColumns; ++c) text += screen.at(row, c).ch;
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// A fix at the North Pole that came at second 100 of the steady clock.
class GpsScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<GpsEvent> events;
        take_report(tracker, TrackerSettings{}, GpsReport{3, true, GeodeticPoint{90, 0}, 0}, 100,
                    events);
        view.address = "localhost:2947";
        view.linked = true;
        view.tracker = &tracker;
    }

    GpsTracker tracker;
    GpsView view;
    Screen screen;
};

TEST_F(GpsScreen, CurrentFixInBrightLettersWithItsAge) {
    view.now = 102.5;
    draw_gps_screen(view, screen);
    EXPECT_EQ(row_text(screen, 9), "  JR09ax   JR09ax09   JR09ax09ax");
    EXPECT_EQ(row_text(screen, 10), "  CURRENT");
    EXPECT_EQ(row_text(screen, 14), "  Fix       3D, 2 s ago");
    EXPECT_EQ(row_text(screen, 17).substr(0, 8), "    nort");
    EXPECT_TRUE(row_text(screen, 17).ends_with("(pole)")) << "nothing north of the pole";
    EXPECT_EQ(screen.at(3, 3).ch, '#');
    EXPECT_EQ(screen.at(3, 3).attr, 0x0F);
}

TEST_F(GpsScreen, OldFixIsStaleAndFaded) {
    std::vector<GpsEvent> events;
    take_time(tracker, TrackerSettings{}, 112, events);
    view.now = 112;
    draw_gps_screen(view, screen);
    EXPECT_EQ(row_text(screen, 10), "  STALE: last fix 12 s ago");
    EXPECT_EQ(screen.at(3, 3).attr, 0x08);
}

TEST_F(GpsScreen, LinkTroubleIsStaleWithTheReasonAndTheRetry) {
    view.now = 101;
    view.linked = false;
    view.link_problem = "lost gpsd at localhost:2947: the connection was closed";
    view.crossings = {"2026-12-31T14:02:07Z JO62rm JO62sm"};
    draw_gps_screen(view, screen);
    EXPECT_EQ(row_text(screen, 10), "  lost gpsd at localhost:2947: the connection was closed");
    EXPECT_EQ(row_text(screen, 11), "  trying again every 3 seconds");
    EXPECT_EQ(screen.at(3, 3).attr, 0x08);
    EXPECT_TRUE(row_text(screen, 13).ends_with("2026-12-31T14:02:07Z JO62rm JO62sm"));
}

// The guide's screen after the drive's second crossing.
class GpsScreenInJO62sn : public GpsScreen {
  protected:
    void SetUp() override {
        GpsScreen::SetUp();
        fix_at(3, GeodeticPoint{52.5425, 13.5018}, 200);
    }

    void fix_at(int mode, const GeodeticPoint& point, double now) {
        std::vector<GpsEvent> events;
        take_report(tracker, TrackerSettings{}, GpsReport{mode, true, point, now}, now, events);
        view.now = now;
    }
};

// An edge under 1 km away in whole metres, one from 1 km on in km.
TEST_F(GpsScreenInJO62sn, EdgesUnderAKilometreInMetresFartherInKilometres) {
    draw_gps_screen(view, screen);
    EXPECT_EQ(row_text(screen, 16), "  Edges of JO62sn");
    EXPECT_EQ(row_text(screen, 17), "    north     4.54 km   JO62so");
    EXPECT_EQ(row_text(screen, 18), "    south       93 m    JO62sm");
    EXPECT_EQ(row_text(screen, 19), "    east      5.53 km   JO62tn");
    EXPECT_EQ(row_text(screen, 20), "    west       122 m    JO62rn");
    // In JO62sm, 10 m north of its south edge at 52.5 N, then 1.0 km north of it.
    fix_at(3, GeodeticPoint{52.50009, 13.5018}, 201);
    draw_gps_screen(view, screen);
    EXPECT_EQ(row_text(screen, 18), "    south       10 m    JO62sl");
    fix_at(3, GeodeticPoint{52.50900, 13.5018}, 202);
    draw_gps_screen(view, screen);
    EXPECT_EQ(row_text(screen, 18), "    south     1.00 km   JO62sl");
}

// The target under the edges, as the command line gives the distance
// and bearing; nothing of it without a fix, nor without --target.
TEST_F(GpsScreenInJO62sn, TargetsDistanceAndBearingFromTheFix) {
    if (!geodesic_available())
        GTEST_SKIP() << "built without GeographicLib";
    GpsTarget target;
    std::string error;
    ASSERT_TRUE(read_gps_target("JN45ab", target, error));
    draw_gps_screen(view, screen);
    EXPECT_EQ(row_text(screen, 22), "");
    view.target = &target;
    draw_gps_screen(view, screen);
    EXPECT_EQ(row_text(screen, 22), "  Target    JN45ab");
    EXPECT_EQ(row_text(screen, 23), "            922.829 km 207.84 deg");
    EXPECT_EQ(screen.at(23, 13).attr, 0x07);

    std::vector<GpsEvent> events;
    take_time(tracker, TrackerSettings{}, 210, events);
    view.now = 210;
    draw_gps_screen(view, screen);
    EXPECT_EQ(screen.at(23, 13).attr, 0x0C) << "from a stale fix";

    GpsTracker no_fix;
    view.tracker = &no_fix;
    draw_gps_screen(view, screen);
    EXPECT_EQ(row_text(screen, 22), "");
    EXPECT_EQ(row_text(screen, 23), "");
}

TEST_F(GpsScreenInJO62sn, PositionInDegreesAndInSecondsToTwoDecimals) {
    draw_gps_screen(view, screen);
    EXPECT_EQ(row_text(screen, 12).substr(0, 31), "  Position  52.542500 13.501800");
    EXPECT_EQ(row_text(screen, 13).substr(0, 37), "            52:32:33.00N 13:30:06.48E");
    // A hundredth that rounds up carries into the seconds, the minutes and
    // the degrees.
    EXPECT_EQ(dms_text(GeodeticPoint{10.999999, -0.000014}), "11:00:00.00N 0:00:00.05W");
}

struct StaleCase {
    const char* name;
    int mode;  // of the last report
    const char* state;
};

void PrintTo(const StaleCase& c, std::ostream* os) {
    *os << c.name;
}

class StaleFix : public GpsScreenInJO62sn, public ::testing::WithParamInterface<StaleCase> {};

// Twelve seconds after the last report: a fix says how long ago it came.
TEST_P(StaleFix, SaysWhatTheLastReportHad) {
    std::vector<GpsEvent> events;
    if (GetParam().mode < kFix2d)
        take_report(tracker, TrackerSettings{}, GpsReport{GetParam().mode, false, {}, 201}, 201,
                    events);
    else
        fix_at(GetParam().mode, GeodeticPoint{52.5425, 13.5018}, 200);
    take_time(tracker, TrackerSettings{}, 212, events);
    view.now = 212;
    draw_gps_screen(view, screen);
    EXPECT_EQ(row_text(screen, 10), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(Screen, StaleFix,
                         ::testing::Values(StaleCase{"fix_3d", 3, "  STALE: last fix 12 s ago"},
                                           StaleCase{"fix_2d", 2, "  STALE: last fix 12 s ago"},
                                           StaleCase{"no_fix", 1, "  STALE: no fix"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The column holds the last 10 crossings, the newest at the bottom.
TEST_F(GpsScreenInJO62sn, CrossingsShowTheLastTenOfThirteen) {
    for (int i = 1; i <= 13; ++i) add_crossing(view, "crossing " + std::to_string(i));
    draw_gps_screen(view, screen);
    EXPECT_TRUE(row_text(screen, 12).ends_with("Crossings"));
    for (int row = 13; row <= 22; ++row)
        EXPECT_TRUE(row_text(screen, row).ends_with("crossing " + std::to_string(row - 9)))
            << row_text(screen, row);
    EXPECT_EQ(row_text(screen, 23).find("crossing"), std::string::npos) << row_text(screen, 23);
    EXPECT_EQ(row_text(screen, 24), " q or Ctrl+C: quit");
}

}  // namespace
}  // namespace wwl
