#include "gps/gps_screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace wwl
