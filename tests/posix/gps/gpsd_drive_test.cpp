// The GPS mode against a real gpsd: gpsfake plays the drive of
// tests/data/gps/drive.nmea (see make_drive.py there) on a private port.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "gps/gpsfake.hpp"
#include "support/pipes.hpp"
#include "support/pty.hpp"
#include "support/vt_screen.hpp"

namespace wwl {
namespace {

using namespace std::chrono_literals;

const std::string kDrive = std::string(WWLOCATOR_TEST_DATA) + "/gps/drive.nmea";
constexpr const char* kCrossing = "2026-12-31T14:02:07Z JO62rm JO62sm";
// gpsd's client library tells no more than this of a connection refused.
const std::string kRefused = std::string_view(WWLOCATOR_GPS_LINK) == "libgps"
                                 ? "can't connect to host/port pair"
                                 : "Connection refused";
// The drive's last crossing, by distance: all that came before it has come.
constexpr const char* kLastCrossing = "2026-12-31T14:02:23Z JO62sm JO62sn";

class WithGpsd : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::gpsfake_available()) {
            if (std::getenv("CI") != nullptr)
                FAIL() << test::kGpsfakeMissing;
            GTEST_SKIP() << test::kGpsfakeMissing;
        }
    }

    // gpsfake on a port of its own, one sentence every `cycle` seconds.
    void start_gpsd(double cycle) {
        gpsd = std::make_unique<test::GpsFake>(kDrive, cycle, test::unused_port());
        ASSERT_TRUE(gpsd->wait_listening()) << "gpsfake did not start gpsd";
    }

    std::string address() const { return "127.0.0.1:" + std::to_string(gpsd->port); }

    std::unique_ptr<test::GpsFake> gpsd;
};

// The program through a pipe, its input empty.
std::unique_ptr<test::PipedProgram> piped(const std::vector<std::string>& args) {
    test::PipedSetup setup;
    setup.args = args;
    auto program = std::make_unique<test::PipedProgram>(WWLOCATOR_BINARY, setup);
    program->close_input();
    return program;
}

bool wait_for_output(test::PipedProgram& program, const std::string& text) {
    return program.pump_until([&] { return program.output.find(text) != std::string::npos; });
}

TEST_F(WithGpsd, PipeGivesOneLinePerCrossingNoneForTheJitter) {
    start_gpsd(0.05);
    auto program = piped({"--gps", address()});
    ASSERT_TRUE(wait_for_output(*program, kLastCrossing)) << program->output << program->errors;
    EXPECT_EQ(program->output, std::string(kCrossing) + "\n" + kLastCrossing + "\n");
    // gpsd going away ends the run.
    gpsd->stop();
    EXPECT_EQ(program->wait_exit(test::GpsFake::kPatience), 1);
    EXPECT_EQ(program->errors,
              "wwlocator: lost gpsd at " + address() + ": the connection was closed\n");
}

TEST_F(WithGpsd, PipeTellsTheTargetsDistanceAndBearingAfterEachCrossing) {
    start_gpsd(0.05);
    auto program = piped({"--gps", address(), "--target", "JO62sn"});
    ASSERT_TRUE(wait_for_output(*program, std::string(kLastCrossing) + " JO62sn"))
        << program->output << program->errors;
    ASSERT_TRUE(wait_for_output(*program, "deg\n" + std::string(kLastCrossing)));
    ASSERT_TRUE(program->pump_until([&] { return program->output.ends_with("\n"); }));
    EXPECT_EQ(program->output, std::string(kCrossing) + " JO62sn 5.507 km 30.80 deg\n" +
                                   kLastCrossing + " JO62sn 3.502 km 50.53 deg\n");
}

TEST_F(WithGpsd, JsonTellsCrossingsAndTheStretchWithoutFix) {
    start_gpsd(0.05);
    auto program = piped({"--gps", address(), "--json"});
    ASSERT_TRUE(wait_for_output(*program, "JO62sn")) << program->output << program->errors;
    const std::string& out = program->output;
    const auto crossing = out.find(
        R"({"event":"crossing","time":"2026-12-31T14:02:07Z","from":"JO62rm","to":"JO62sm"})"
        "\n");
    const auto stale = out.find(R"({"event":"stale","time":"2026-12-31T14:02:13Z"})"
                                "\n");
    const auto current = out.find(R"({"event":"current","time":"2026-12-31T14:02:19Z"})"
                                  "\n");
    ASSERT_NE(crossing, std::string::npos) << out;
    ASSERT_NE(stale, std::string::npos) << out;
    ASSERT_NE(current, std::string::npos) << out;
    EXPECT_LT(crossing, stale);
    EXPECT_LT(stale, current);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 5)
        << out;  // current, 2 crossings, stale, current
}

TEST_F(WithGpsd, JsonEveryReportsThePosition) {
    start_gpsd(0.05);
    auto program = piped({"--gps", address(), "--json", "--every", "0.2", "--precision", "4"});
    ASSERT_TRUE(wait_for_output(*program, R"("locator":"JO62","latitude":52.520000,)"))
        << program->output << program->errors;
    EXPECT_NE(program->output.find(R"({"event":"position","fix":"none","stale":true})"),
              std::string::npos)
        << "before the first fix";
    EXPECT_EQ(program->output.find("crossing"), std::string::npos) << "no square edge is crossed";
}

// Row 9 holds the six-character locator and the 8 and 10 below the large
// letters, row 10 the state; the crossings are listed from row 13 at column 44.
bool row_starts(const std::vector<std::string>& rows, int row, const std::string& text) {
    return static_cast<int>(rows.size()) >= row && rows[row - 1].starts_with(text);
}

bool shows(const std::vector<std::string>& rows, const std::string& text) {
    return std::any_of(rows.begin(), rows.end(),
                       [&](const std::string& r) { return r.find(text) != std::string::npos; });
}

TEST_F(WithGpsd, ScreenShowsTheNewLocatorTheCrossingsAndTheStaleStretch) {
    // Slower, so that the stretch without fix stays on the screen a while.
    start_gpsd(0.15);
    test::PtySetup setup;
    setup.args = {"--gps", address()};
    test::PtySession session(WWLOCATOR_BINARY, setup);
    ASSERT_TRUE(session.started());
    auto rows = [&] { return test::rows_shown(session.output); };
    ASSERT_TRUE(session.wait_until([&](const std::string&) { return shows(rows(), "CURRENT"); }))
        << session.output;
    ASSERT_TRUE(session.wait_until(
        [&](const std::string&) { return row_starts(rows(), 10, "  STALE: no fix"); }));
    EXPECT_TRUE(row_starts(rows(), 9, "  JO62sm   JO62sm"));
    EXPECT_TRUE(shows(rows(), kCrossing));
    ASSERT_TRUE(
        session.wait_until([&](const std::string&) { return shows(rows(), kLastCrossing); }));
    const std::vector<std::string> shown = rows();
    EXPECT_TRUE(row_starts(shown, 9, "  JO62sn   JO62sn")) << shown[8];
    EXPECT_TRUE(row_starts(shown, 16, "  Edges of JO62sn")) << shown[15];
    // The large letters of JO62SN, the J's top bar first.
    EXPECT_TRUE(row_starts(shown, 3, "  #####  ### ")) << shown[2];
    EXPECT_EQ(std::count(session.output.begin(), session.output.end(), '\a'), 2)
        << "one bell a crossing";
    int crossings = 0;
    for (const std::string& r : shown)
        crossings += r.find(" JO62r") != std::string::npos && r.find("T14:02") != std::string::npos;
    EXPECT_EQ(crossings, 1) << "the jitter lists nothing";
    session.type("q");
    EXPECT_EQ(session.wait_exit(10s), 0);
    EXPECT_TRUE(test::same_modes(session.modes_now(), session.before));
}

TEST(GpsdUnreachable, PipeSaysSoAndExitsOne) {
    auto program = piped({"--gps", "127.0.0.1:1"});
    EXPECT_EQ(program->wait_exit(test::GpsFake::kPatience), 1);
    EXPECT_EQ(program->output, "");
    EXPECT_EQ(program->errors, "wwlocator: cannot reach gpsd at 127.0.0.1:1: " + kRefused + "\n");
}

TEST(GpsdUnreachable, TerminalKeepsTryingAndCtrlCGivesItBack) {
    test::PtySetup setup;
    setup.args = {"--gps", "127.0.0.1:1"};
    test::PtySession session(WWLOCATOR_BINARY, setup);
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for_row(10, "  cannot reach gpsd at 127.0.0.1:1: " + kRefused))
        << session.output;
    EXPECT_EQ(test::rows_shown(session.output)[10], "  trying again every 3 seconds");
    // Still running after the first attempts: it tries again.
    EXPECT_FALSE(session.wait_exit(100ms));
    // A new size draws the whole screen again.
    const std::size_t before_resize = session.output.size();
    session.resize(24, 100);
    ASSERT_TRUE(session.wait_for("\x1b[2J", before_resize));
    ASSERT_TRUE(session.wait_for("Crossings", before_resize));
    session.type("\x03");
    EXPECT_EQ(session.wait_exit(10s), 130);
    EXPECT_TRUE(test::same_modes(session.modes_now(), session.before));
    EXPECT_TRUE(session.output.ends_with("\x1b[?7h\x1b[0m\x1b[0 q\x1b[?25h"))
        << "autowrap, colours, cursor back";
}

}  // namespace
}  // namespace wwl
