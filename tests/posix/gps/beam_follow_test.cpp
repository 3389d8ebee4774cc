// The beam on a target through a real gpsd and a real rotctld: gpsfake plays
// a car driving past a target (tests/data/gps/beam_drive.nmea, see
// make_beam_drive.py there), rotctld's dummy rotator on a private port
// traces every call, and the program follows the target through a pipe.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "gps/gpsfake.hpp"
#include "grid/geodesic.hpp"
#include "rotator/rotctld.hpp"
#include "support/config_home.hpp"
#include "support/pipes.hpp"

namespace wwl {
namespace {

using namespace std::chrono_literals;

const std::string kBeamDrive = std::string(WWLOCATOR_TEST_DATA) + "/gps/beam_drive.nmea";
// The target as a position is pasted, and the drive's last fix.
constexpr const char* kTarget = "52.5227, 13.5";
constexpr GeodeticPoint kTargetPoint{52.5227, 13.5};
constexpr GeodeticPoint kLastFix{52.52, 13.5061};

// The angle between two azimuths, whatever turns of 360 apart.
double apart(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::fmin(d, 360.0 - d);
}

TEST(BeamOnTarget, FollowsTheCarToTheLastFixsBearingAtMostOnceEveryFiveSeconds) {
    const char* missing = !test::gpsfake_available()   ? test::kGpsfakeMissing
                          : !test::rotctld_available() ? test::kRotctldMissing
                                                       : nullptr;
    if (missing != nullptr) {
        if (std::getenv("CI") != nullptr)
            FAIL() << missing;
        GTEST_SKIP() << missing;
    }
    if (!geodesic_available())
        GTEST_SKIP() << "built without GeographicLib";
    GeodesicPath last;
    ASSERT_TRUE(solve_geodesic(kLastFix, kTargetPoint, last));

    test::ConfigHome config;
    const std::string log = config.folder + "/rotctld.log";
    test::RotctldServer rotctld(test::unused_port(), {}, log);
    ASSERT_TRUE(rotctld.wait_listening()) << "rotctld did not start";
    // A fix a second, as the receiver gave them.
    test::GpsFake gpsd(kBeamDrive, 0.5, test::unused_port());
    ASSERT_TRUE(gpsd.wait_listening()) << "gpsfake did not start gpsd";

    test::PipedSetup setup;
    setup.args = {"--gps", "127.0.0.1:" + std::to_string(gpsd.port), "--target", kTarget,
                  "--rotate=" + rotctld.address()};
    test::PipedProgram program(WWLOCATOR_BINARY, setup);
    program.close_input();
    // The drive takes 36 seconds, and the dummy turns 6 degrees a second.
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    std::optional<double> azimuth;
    const auto at_last_bearing = [&] {
        azimuth = test::rotator_azimuth(rotctld);
        return (azimuth && apart(*azimuth, last.bearing_deg) <= 2.0) ||
               std::chrono::steady_clock::now() > deadline;
    };
    // Each pump gives up after its own 30 seconds; the deadline is the test's.
    while (!program.pump_until(at_last_bearing)) {
    }
    ASSERT_TRUE(azimuth.has_value());
    EXPECT_LE(apart(*azimuth, last.bearing_deg), 2.0)
        << *azimuth << " for " << last.bearing_deg << "\n"
        << program.output << program.errors;

    // The crossing of 13.5 E names the target by its degrees.
    EXPECT_NE(program.output.find(" JO62rm JO62sm 52.522700,13.500000 "), std::string::npos)
        << program.output << program.errors;
    // The beam followed the car in several turns, the last to the last
    // fix's bearing, each at least 5 seconds after the one before (less
    // what the stamps of two calls may differ from the program's clock).
    const std::vector<test::LoggedTurn> turns = test::logged_turns(log);
    ASSERT_GE(turns.size(), 3u) << "the beam stood still";
    EXPECT_LE(apart(turns.back().azimuth, last.bearing_deg), 2.0);
    for (std::size_t i = 1; i < turns.size(); ++i)
        EXPECT_GE(turns[i].at - turns[i - 1].at, 4.9) << "turn " << i << " to " << turns[i].azimuth;
    gpsd.stop();
    EXPECT_EQ(program.wait_exit(test::GpsFake::kPatience), 1) << program.errors;
}

}  // namespace
}  // namespace wwl
