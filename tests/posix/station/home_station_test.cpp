// The home station through the program, in a configuration folder of the
// test's own: set, shown, measured from, taken by adif without --station,
// and a configuration that cannot be read.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/config_home.hpp"
#include "support/process.hpp"

namespace wwl {
namespace {

test::ProcessResult run(const std::vector<std::string>& args, const std::string& input = {}) {
    return test::run_program(WWLOCATOR_BINARY, args, input, 30);
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

constexpr const char* kFromJn45abToFn31pr =
    "6268.894 km 297.63 deg; long path 33712.579 km 117.63 deg\n";

class HomeStation : public ::testing::Test {
  protected:
    test::ConfigHome config;
};

TEST_F(HomeStation, SetThenShownThenMeasuredFrom) {
    const test::ProcessResult set = run({"station", "set", "JN45ab"});
    EXPECT_EQ(set.exit_status, 0) << set.errors;
    EXPECT_EQ(set.output, "home station JN45ab, in " + config.config_path() + "\n");
    EXPECT_EQ(read_file(config.config_path()), "station = JN45ab\n");
    EXPECT_EQ(run({"station"}).output, "JN45ab\n");
    const test::ProcessResult from = run({"--from-home", "FN31pr"});
    EXPECT_EQ(from.exit_status, 0) << from.errors;
    EXPECT_EQ(from.output, kFromJn45abToFn31pr);
    EXPECT_EQ(from.output, run({"JN45ab", "FN31pr"}).output);
    // The forms that were there keep their meaning.
    EXPECT_EQ(run({"JN45ab"}).output, "45.062500 8.041667\n45:03:45N 8:02:30E\n");
}

TEST_F(HomeStation, PositionInAnyFormIsKeptInDecimalDegrees) {
    EXPECT_EQ(run({"station", "set", "41:43:45N", "72:42:30W"}).exit_status, 0);
    EXPECT_EQ(read_file(config.config_path()), "station = 41.729167 -72.708333\n");
    EXPECT_EQ(run({"--from-home", "--json", "JN45ab"}).output,
              run({"--json", "41.729167", "-72.708333", "JN45ab"}).output);
}

TEST_F(HomeStation, SetKeepsTheOtherLinesAndLeavesNoFileBeside) {
    config.write_config("# my station\nstation = FN31pr\n\n# the end\n");
    EXPECT_EQ(run({"station", "set", "JN45ab"}).exit_status, 0);
    EXPECT_EQ(read_file(config.config_path()), "# my station\nstation = JN45ab\n\n# the end\n");
    int files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(config.folder + "/wwlocator"))
        ++files;
    EXPECT_EQ(files, 1);
}

struct RefusedCase {
    const char* name;
    std::vector<std::string> args;
    const char* errors;  // how they start
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class HomeStationRefused : public HomeStation, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(HomeStationRefused, WritesNoFileAndExitsTwo) {
    const test::ProcessResult r = run(GetParam().args);
    EXPECT_EQ(r.exit_status, 2);
    EXPECT_TRUE(r.errors.starts_with(GetParam().errors)) << r.errors;
    EXPECT_FALSE(std::filesystem::exists(config.config_path()));
}

INSTANTIATE_TEST_SUITE_P(
    Values, HomeStationRefused,
    ::testing::Values(
        RefusedCase{"locator_of_three",
                    {"station", "set", "FN3"},
                    "wwlocator: \"FN3\" is not a locator: 2, 4, 6, 8, 10 or 12 characters\n"},
        RefusedCase{"two_places",
                    {"station", "set", "FN31pr", "JN45ab"},
                    "wwlocator: station set takes one place: a locator or a position\n"},
        RefusedCase{"nothing",
                    {"station", "set"},
                    "wwlocator: station set takes a locator or a position\n"},
        RefusedCase{"no_home_set",
                    {"--from-home", "JN45ab"},
                    "wwlocator: no home station: wwlocator station set LOCATOR sets one (in "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeStation, EnvironmentGoesOverTheFile) {
    config.write_config("station = FN31pr\n");
    setenv("WWLOCATOR_STATION", "JN45ab", 1);
    EXPECT_EQ(run({"station"}).output, "JN45ab\n");
    EXPECT_EQ(run({"--from-home", "FN31pr"}).output, kFromJn45abToFn31pr);
    setenv("WWLOCATOR_STATION", "JN4", 1);
    const test::ProcessResult bad = run({"--from-home", "FN31pr"});
    EXPECT_EQ(bad.exit_status, 1);
    EXPECT_EQ(bad.errors,
              "wwlocator: WWLOCATOR_STATION: \"JN4\" is not a locator: 2, 4, 6, 8, 10 or 12 "
              "characters\n");
    // A position as it is pasted, measured from as the command line reads it.
    setenv("WWLOCATOR_STATION", "45\u00B0 03\u2032 45\u2033 N, 8\u00B0 02\u2032 30\u2033 E", 1);
    EXPECT_EQ(run({"--from-home", "FN31pr"}).output, kFromJn45abToFn31pr);
}

TEST_F(HomeStation, BadLineIsToldWithPathAndLineWhereTheHomeIsNeeded) {
    config.write_config("# mine\nstation JN45ab\n");
    const std::string told = "wwlocator: " + config.config_path() +
                             ":2: \"station JN45ab\" is not a setting: station = LOCATOR or "
                             "LAT LON\n";
    const test::ProcessResult from = run({"--from-home", "FN31pr"});
    EXPECT_EQ(from.exit_status, 1);
    EXPECT_EQ(from.output, "");
    EXPECT_EQ(from.errors, told);
    EXPECT_EQ(run({"station"}).errors, told);
    // What needs no home goes on as if there were none.
    const test::ProcessResult plain = run({"JN45ab", "FN31pr"});
    EXPECT_EQ(plain.exit_status, 0);
    EXPECT_EQ(plain.errors, "");
    const test::ProcessResult adif =
        run({"adif", "-"}, "<CALL:4>W1AW <GRIDSQUARE:6>FN31pr <EOR>\n");
    EXPECT_EQ(adif.output, "<CALL:4>W1AW <GRIDSQUARE:6>FN31pr <EOR>\n");
    EXPECT_EQ(adif.errors,
              told +
                  "wwlocator: records without a station locator (MY_GRIDSQUARE or --station), so "
                  "without DISTANCE: 1\n");
}

TEST_F(HomeStation, UnreadableFileIsToldWithItsPath) {
    // A folder where the file should be: it opens, and cannot be read.
    std::filesystem::create_directories(config.config_path());
    const test::ProcessResult r = run({"--from-home", "FN31pr"});
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.errors, "wwlocator: cannot read " + config.config_path() + ": Is a directory\n");
    const test::ProcessResult set = run({"station", "set", "JN45ab"});
    EXPECT_EQ(set.exit_status, 1);
    EXPECT_EQ(set.errors, r.errors);
}

TEST_F(HomeStation, AdifWithoutStationMeasuresFromHomeAndSaysSoOnce) {
    config.write_config("station = JN45ab\n");
    const std::string log =
        "<CALL:4>W1AW <GRIDSQUARE:6>FN31pr <EOR>\n"
        "<CALL:5>IK1AA <MY_GRIDSQUARE:6>FN31pr <GRIDSQUARE:6>JN45ab <EOR>\n";
    const test::ProcessResult r = run({"adif", "-"}, log);
    EXPECT_EQ(r.exit_status, 0) << r.errors;
    EXPECT_EQ(r.output,
              "<CALL:4>W1AW <GRIDSQUARE:6>FN31pr <DISTANCE:6>6268.9 <EOR>\n"
              "<CALL:5>IK1AA <MY_GRIDSQUARE:6>FN31pr <GRIDSQUARE:6>JN45ab <DISTANCE:6>6268.9 "
              "<EOR>\n");
    EXPECT_EQ(r.errors,
              "wwlocator: records without MY_GRIDSQUARE are measured from the home station, "
              "JN45ab (" +
                  config.config_path() + ")\n");
    // --station goes over the home station, and nothing is said of it.
    const test::ProcessResult given = run({"adif", "--station", "FN31pr", "-"}, log);
    EXPECT_EQ(given.errors, "");
    EXPECT_NE(given.output.find("<DISTANCE:3>0.0 <EOR>"), std::string::npos) << given.output;
}

}  // namespace
}  // namespace wwl
