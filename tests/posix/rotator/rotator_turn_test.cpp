// The rotator turned through a real rotctld: its dummy rotator on a private
// port, the program turning it from the home station to a locator, and the
// position read back with rotctl; rotctld that goes away mid-turn, and
// Ctrl+C during one.
#include <gtest/gtest.h>
#include <signal.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>

#include "gps/gpsfake.hpp"
#include "rotator/rotctld.hpp"
#include "support/config_home.hpp"
#include "support/pipes.hpp"
#include "support/process.hpp"

namespace wwl {
namespace {

using namespace std::chrono_literals;

// The angle between two azimuths, whatever turns of 360 apart.
double apart(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::fmin(d, 360.0 - d);
}

// The bearing of a distance line ("6268.894 km 57.00 deg; long path ...").
double printed_bearing(const std::string& output) {
    const std::size_t km = output.find(" km ");
    return km == std::string::npos ? -1000 : std::strtod(output.c_str() + km + 4, nullptr);
}

class WithRotctld : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::rotctld_available()) {
            if (std::getenv("CI") != nullptr)
                FAIL() << test::kRotctldMissing;
            GTEST_SKIP() << test::kRotctldMissing;
        }
    }

    void start_rotctld(const std::string& config = {}) {
        rotctld = std::make_unique<test::RotctldServer>(test::unused_port(), config);
        ASSERT_TRUE(rotctld->wait_listening()) << "rotctld did not start";
    }

    std::string rotate() const { return "--rotate=" + rotctld->address(); }

    // The program through a pipe, its input empty.
    std::unique_ptr<test::PipedProgram> piped(const std::vector<std::string>& args) const {
        test::PipedSetup setup;
        setup.args = args;
        auto program = std::make_unique<test::PipedProgram>(WWLOCATOR_BINARY, setup);
        program->close_input();
        return program;
    }

    // Until the rotator has turned past `azimuth` from 0.
    bool wait_turned_past(double azimuth, test::PipedProgram& program) const {
        return program.pump_until([&] {
            const auto now = test::rotator_azimuth(*rotctld);
            return now && std::fabs(*now) > azimuth;
        });
    }

    test::ConfigHome config;
    std::unique_ptr<test::RotctldServer> rotctld;
};

struct TurnCase {
    const char* name;
    const char* config;  // rotctld's -C
    const char* home;
    double bearing;  // about
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class RotatorTurn : public WithRotctld, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RotatorTurn, FromHomeLeavesTheRotatorAtThePrintedBearing) {
    const TurnCase& c = GetParam();
    start_rotctld(c.config);
    ASSERT_EQ(test::run_program(WWLOCATOR_BINARY, {"station", "set", c.home}, "", 30).exit_status,
              0);
    const test::ProcessResult r =
        test::run_program(WWLOCATOR_BINARY, {"--from-home", "JN45ab", rotate()}, "", 120);
    ASSERT_EQ(r.exit_status, 0) << r.output << r.errors;
    EXPECT_EQ(r.errors, "");
    const double bearing = printed_bearing(r.output);
    EXPECT_NEAR(bearing, c.bearing, 1) << r.output;
    // One line for the distance, one when the turn is done.
    EXPECT_NE(r.output.find("\nrotator at "), std::string::npos) << r.output;
    const auto azimuth = test::rotator_azimuth(*rotctld);
    ASSERT_TRUE(azimuth.has_value());
    EXPECT_LE(apart(*azimuth, bearing), 2.0) << *azimuth << " for " << bearing;
}

INSTANTIATE_TEST_SUITE_P(Ranges, RotatorTurn,
                         ::testing::Values(TurnCase{"dummy_range_north_east", "", "FN31pr", 57},
                                           // 270 is out of this range: the rotator is sent -90.
                                           TurnCase{"half_range_due_west", "min_az=-180,max_az=180",
                                                    "JN45bb", 270}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WithRotctld, LongPathTurnsTheOtherWay) {
    start_rotctld();
    const test::ProcessResult r =
        test::run_program(WWLOCATOR_BINARY, {"JN45ab", "JN45ac", rotate(), "--long-path"}, "", 120);
    ASSERT_EQ(r.exit_status, 0) << r.errors;
    const auto azimuth = test::rotator_azimuth(*rotctld);
    ASSERT_TRUE(azimuth.has_value());
    EXPECT_LE(apart(*azimuth, 180), 2.0) << *azimuth;
}

TEST_F(WithRotctld, GoneMidTurnEndsWithOneLineAndOne) {
    start_rotctld();
    auto program = piped({"FN31pr", "JN45ab", rotate()});
    ASSERT_TRUE(wait_turned_past(5, *program));
    rotctld->stop();
    EXPECT_EQ(program->wait_exit(30s), 1);
    EXPECT_EQ(program->errors,
              "wwlocator: lost rotctld at " + rotctld->address() + ": the connection was closed\n");
    EXPECT_EQ(program->output, "6268.894 km 57.00 deg; long path 33712.579 km 237.00 deg\n");
}

TEST_F(WithRotctld, CtrlCStopsTheRotatorBeforeTheEnd) {
    start_rotctld();
    auto program = piped({"FN31pr", "JN45ab", rotate()});
    ASSERT_TRUE(wait_turned_past(5, *program));
    kill(program->pid(), SIGINT);
    EXPECT_EQ(program->wait_exit(30s), 130);
    EXPECT_EQ(program->errors,
              "wwlocator: Ctrl+C: the rotator at " + rotctld->address() + " was told to stop\n");
    // Stopped short of 57 degrees, it stays there.
    const auto stopped = test::rotator_azimuth(*rotctld);
    ASSERT_TRUE(stopped.has_value());
    EXPECT_LT(*stopped, 50);
    std::this_thread::sleep_for(1s);  // as long as the dummy takes for 6 degrees
    EXPECT_EQ(test::rotator_azimuth(*rotctld), stopped);
}

TEST_F(WithRotctld, AzimuthOutOfRangeIsRefusedBeforeTheTurn) {
    start_rotctld("min_az=0,max_az=90");
    const test::ProcessResult r =
        test::run_program(WWLOCATOR_BINARY, {"JN45ab", "JN45aa", rotate()}, "", 60);
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.errors,
              "wwlocator: a bearing of 180.00 deg is outside the range of the rotator at " +
                  rotctld->address() + ", 0.0 to 90.0 deg\n");
}

// Needs no rotctld: nothing listens on the port.
TEST(WithoutRotctld, NotRunningIsOneLineAndOne) {
    const std::string address = "127.0.0.1:" + std::to_string(test::unused_port());
    const test::ProcessResult r =
        test::run_program(WWLOCATOR_BINARY, {"FN31pr", "JN45ab", "--rotate=" + address}, "", 60);
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.output, "6268.894 km 57.00 deg; long path 33712.579 km 237.00 deg\n");
    EXPECT_EQ(r.errors, "wwlocator: cannot reach rotctld at " + address + ": Connection refused\n");
}

}  // namespace
}  // namespace wwl
