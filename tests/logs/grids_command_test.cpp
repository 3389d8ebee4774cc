// `wwlocator adif --grids` on the fixture tests/data/logs/grids.adi (its
// counts worked out by hand in tests/logs/adif_grids_test.cpp): the table,
// its options, its usage errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/run_cli.hpp"
#include "grid/geodesic.hpp"

namespace wwl {
namespace {

using test::run_cli;

const std::string kGrids = std::string(WWLOCATOR_TEST_DATA) + "/logs/grids.adi";

TEST(GridsCommand, TableOfTheFixtureAsWorkedOutByHand) {
    if (!geodesic_available())
        GTEST_SKIP() << "built without GeographicLib";
    const test::ProcessResult r = run_cli({"adif", "--grids", kGrids});
    EXPECT_EQ(r.output,
              "band  QSOs  worked  confirmed  award  needed  next  locations  apart\n"
              "20m      1       1          1      -       -     -          1  -\n"
              "6m       9      11          5    100      95   100          2  254.9 km, more "
              "than the award's 200 km\n"
              "2m       2       2          1    100      99   100          2  108.7 km\n"
              "sat      3       4          2    100      98   100          2  254.9 km, more "
              "than the award's 200 km\n"
              "records: 16, without a square: 1\n");
    // The scan's findings, as with --check: RR73, and W8ABC with no station.
    EXPECT_NE(r.errors.find("record 13, CALL W6FT8"), std::string::npos) << r.errors;
    EXPECT_EQ(r.exit_status, 1);
}

TEST(GridsCommand, BandFromAndRadiusChooseTheQsos) {
    if (!geodesic_available())
        GTEST_SKIP() << "built without GeographicLib";
    EXPECT_EQ(run_cli({"adif", "--grids", "--band", "6M", "--from", "fn31pr", kGrids}).output,
              "band  QSOs  worked  confirmed  award  needed  next  locations  apart\n"
              "6m       7      10          4    100      96   100          1  -\n"
              "records: 16, without a square: 0\n"
              "left out: 2 QSOs made farther than 200 km from fn31pr, or from no known place\n");
    EXPECT_EQ(run_cli({"adif", "--grids", "--band", "sat", "--confirmed", "--from", "FN31pr",
                       "--radius", "300", kGrids})
                  .output,
              "band  QSOs  worked  confirmed  award  needed  next  locations  apart\n"
              "sat      2       2          2    100      98   100          1  -\n"
              "records: 16, without a square: 0\n"
              "left out: 0 QSOs made farther than 300 km from FN31pr, or from no known place\n");
    EXPECT_EQ(run_cli({"adif", "--grids", "--band", "23cm", kGrids}).output,
              "no QSO with a square\nrecords: 16, without a square: 0\n");
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;
};

class GridsUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(GridsUsage, SaysWhatIsWrongAndExitsTwo) {
    const UsageCase& c = GetParam();
    std::vector<std::string> args = {"adif"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back(kGrids);
    const test::ProcessResult r = run_cli(args);
    EXPECT_EQ(r.errors.substr(0, r.errors.find('\n') + 1), "wwlocator: " + c.message + "\n");
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(r.exit_status, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Options, GridsUsage,
    ::testing::Values(
        UsageCase{"band_without_grids", {"--band", "6m"}, "--band goes only with --grids"},
        UsageCase{"json_without_grids", {"--json"}, "--json goes only with --grids"},
        UsageCase{"with_check", {"--grids", "--check"}, "--grids goes not with --check or --fix"},
        UsageCase{"json_and_geojson",
                  {"--grids", "--json", "--geojson"},
                  "--json, --geojson and --svg go not together"},
        UsageCase{"svg_without_grids", {"--svg", "map.svg"}, "--svg goes only with --grids"},
        UsageCase{"geojson_and_svg",
                  {"--grids", "--geojson", "--svg", "-"},
                  "--json, --geojson and --svg go not together"},
        UsageCase{"radius_without_from",
                  {"--grids", "--radius", "100"},
                  "--radius goes only with --from"},
        UsageCase{"from_not_a_locator",
                  {"--grids", "--from", "FN3"},
                  "--from \"FN3\" is not a locator: 2, 4, 6, 8, 10 or 12 characters"},
        UsageCase{"radius_not_a_distance",
                  {"--grids", "--from", "FN31", "--radius", "-5"},
                  "--radius \"-5\" is not a distance in km"}),
    [](const auto& info) { return std::string(info.param.name); });

// --svg FILE: a folder of the test's own, removed after it.
class GridsSvgFile : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("wwlocator-grids-" + std::string(test->name()) + "-" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(GridsSvgFile, TakesTheMapInPlaceOfTheOldWhileTheTableStillGoesOut) {
    const std::filesystem::path map = folder_ / "map.svg";
    std::ofstream(map) << "an old map";
    const test::ProcessResult r = run_cli({"adif", "--grids", "--svg", map.string(), kGrids});
    EXPECT_EQ(r.output, run_cli({"adif", "--grids", kGrids}).output);
    EXPECT_EQ(r.exit_status, 1) << "the fixture's findings";
    // The same map as --svg - writes to the standard output, and nothing
    // left beside it.
    EXPECT_EQ(read_file(map), run_cli({"adif", "--grids", "--svg", "-", kGrids}).output);
    EXPECT_TRUE(read_file(map).starts_with("<?xml"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"map.svg"});
}

TEST_F(GridsSvgFile, ThatCannotBeWrittenIsNamedAndTheStatusIsOne) {
    if (!geodesic_available())
        GTEST_SKIP() << "built without GeographicLib";
    const std::string map = (folder_ / "no such folder" / "map.svg").string();
    const test::ProcessResult r =
        run_cli({"adif", "--grids", "--svg", map},
                "<CALL:4>W1AW <BAND:2>6m <GRIDSQUARE:4>FN42 <MY_GRIDSQUARE:4>FN31 <EOR>\n");
    EXPECT_EQ(r.errors, "wwlocator: cannot write the map " + map + ": No such file or directory\n");
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "no such folder"));
}

}  // namespace
}  // namespace wwl
