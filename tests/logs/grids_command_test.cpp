// `wwlocator adif --grids` on the fixture tests/data/logs/grids.adi (its
// counts worked out by hand in tests/logs/adif_grids_test.cpp): the table,
// its options, its usage errors.
#include <gtest/gtest.h>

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

// FN31pr's centre in the forms a position takes: the same QSOs as from
// FN31pr, the place told as given.
TEST(GridsCommand, FromAPositionInEachFormAsFromTheLocatorsCentre) {
    if (!geodesic_available())
        GTEST_SKIP() << "built without GeographicLib";
    const auto table = [](const std::string& from) {
        return run_cli(
                   {"adif", "--grids", "--band", "6m", "--from", from, "--radius", "150", kGrids})
            .output;
    };
    const std::string locator = table("FN31pr");
    ASSERT_NE(locator.find("from FN31pr,"), std::string::npos) << locator;
    for (const std::string from :
         {"41.729167,-72.708333", " 41.729167 -72.708333", "41:43:45N 72:42:30W",
          "41\u00B0 43\u2032 45\u2033 N, 72\u00B0 "
          "42\u2032 30\u2033 W"}) {
        std::string expected = locator;
        expected.replace(expected.find("FN31pr,"), 6, from);
        EXPECT_EQ(table(from), expected) << from;
    }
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
        UsageCase{"radius_without_from",
                  {"--grids", "--radius", "100"},
                  "--radius goes only with --from"},
        UsageCase{"from_not_a_locator",
                  {"--grids", "--from", "FN3"},
                  "--from \"FN3\" is not a locator: 2, 4, 6, 8, 10 or 12 characters"},
        UsageCase{"from_one_number",
                  {"--grids", "--from", "41.7"},
                  "--from \"41.7\" is not a locator, and a position is LAT LON or LAT,LON"},
        UsageCase{"from_position_past_the_pole",
                  {"--grids", "--from", "91,8"},
                  "--from \"91,8\": \"91\" is not a latitude: -90 to 90 degrees (90 S to 90 N)"},
        UsageCase{"radius_not_a_distance",
                  {"--grids", "--from", "FN31", "--radius", "-5"},
                  "--radius \"-5\" is not a distance in km"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wwl
