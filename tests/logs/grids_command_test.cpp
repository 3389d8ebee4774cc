// `wwlocator adif --grids` on the fixture tests/data/logs/grids.adi (its
// counts worked out by hand in tests/logs/adif_grids_test.cpp): the table,
// its options, its usage errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.hpp"
#include "grid/geodesic.hpp"

namespace wwl {
namespace {

using test::run_cli;

const std::string kGrids = std::string(WWLOCATOR_TEST_DATA) + "/logs/grids.adi";
const std::string kFfma = std::string(WWLOCATOR_TEST_DATA) + "/logs/ffma.adi";

TEST(GridsCommand, TableOfTheFixtureAsWorkedOutByHand) {
    if (!geodesic_available())
        GTEST_SKIP() << "built without GeographicLib";
    const test::ProcessResult r = run_cli({"adif", "--grids", kGrids});
    // The table, then the award of 6 m (its squares as FfmaText below holds them).
    EXPECT_EQ(r.output.substr(0, r.output.find("\nFFMA")),
              "band  QSOs  worked  confirmed  award  needed  next  locations  apart\n"
              "20m      1       1          1      -       -     -          1  -\n"
              "6m       9      11          5    100      95   100          2  254.9 km, more "
              "than the award's 200 km\n"
              "2m       2       2          1    100      99   100          2  108.7 km\n"
              "sat      3       4          2    100      98   100          2  254.9 km, more "
              "than the award's 200 km\n"
              "records: 16, without a square: 1\n");
    EXPECT_NE(r.output.find("\nFFMA on 6m, 488 squares: worked 11, confirmed 5, needed 483\n"
                            "needed, worked and still to confirm: 6\n"
                            "  EN91 EN92 FN01 FN02 FN20 FN30\n"
                            "needed, still to work: 477\n"),
              std::string::npos)
        << r.output;
    // The scan's findings, as with --check: RR73, and W8ABC with no station.
    EXPECT_NE(r.errors.find("record 13, CALL W6FT8"), std::string::npos) << r.errors;
    EXPECT_EQ(r.exit_status, 1);
}

TEST(GridsCommand, BandFromAndRadiusChooseTheQsos) {
    if (!geodesic_available())
        GTEST_SKIP() << "built without GeographicLib";
    const std::string six =
        run_cli({"adif", "--grids", "--band", "6M", "--from", "fn31pr", kGrids}).output;
    EXPECT_EQ(six.substr(0, six.find("FFMA")),
              "band  QSOs  worked  confirmed  award  needed  next  locations  apart\n"
              "6m       7      10          4    100      96   100          1  -\n"
              "records: 16, without a square: 0\n"
              "left out: 2 QSOs made farther than 200 km from fn31pr, or from no known place\n"
              "\n");
    // EM79, made from FN34ra, left out with its QSO.
    EXPECT_NE(six.find("FFMA on 6m, 488 squares: worked 10, confirmed 4, needed 484\n"),
              std::string::npos)
        << six;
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

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The award's list as the program's table is made of it.
std::vector<std::string> ffma_list() {
    std::ifstream in(std::string(WWLOCATOR_SOURCE_DIR) + "/src/logs/ffma_squares.txt");
    std::vector<std::string> squares;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        for (std::string word; words >> word;) squares.push_back(word);
    }
    std::sort(squares.begin(), squares.end());
    return squares;
}

// tests/data/logs/ffma.adi (its counts worked out by hand in
// tests/logs/adif_grids_test.cpp): the award's section after the table, its
// lists sorted and as many squares to a line as 79 columns take. Still to
// work: all the award's squares but the 8 worked.
TEST(GridsCommand, FfmaTextOfItsFixtureAsWorkedOutByHand) {
    if (!geodesic_available())
        GTEST_SKIP() << "built without GeographicLib";
    const test::ProcessResult r = run_cli({"adif", "--grids", kFfma});
    EXPECT_EQ(r.exit_status, 0) << r.errors;
    const std::vector<std::string> lines = lines_of(r.output);
    ASSERT_GT(lines.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 12),
              (std::vector<std::string>{
                  "band  QSOs  worked  confirmed  award  needed  next  locations  apart",
                  "6m       8      11          6    100      94   100          2  254.9 km, more "
                  "than the award's 200 km",
                  "2m       1       1          1    100      99   100          1  -",
                  "sat      1       1          1    100      99   100          1  -",
                  "records: 10, without a square: 0",
                  "",
                  "FFMA on 6m, 488 squares: worked 8, confirmed 3, needed 485",
                  "needed, worked and still to confirm: 5",
                  "  EM12 EM98 EM99 FM08 FM09",
                  "needed, still to work: 480",
                  "  CM79 CM86 CM87 CM88 CM89 CM93 CM94 CM95 CM96 CM97 CM98 CM99 CN70 CN71 CN72",
                  "  CN73 CN74 CN75 CN76 CN77 CN78 CN80 CN81 CN82 CN83 CN84 CN85 CN86 CN87 CN88",
              }));
    std::vector<std::string> to_work;
    for (std::size_t i = 10; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 79u) << lines[i];
        EXPECT_EQ(lines[i].substr(0, 2), "  ") << lines[i];
        if (i + 1 < lines.size()) {
            EXPECT_GT(lines[i].size() + 5, 79u) << "room for one more: " << lines[i];
        }
        std::istringstream words(lines[i]);
        for (std::string word; words >> word;) to_work.push_back(word);
    }
    std::vector<std::string> expected;
    const std::vector<std::string> worked = {"EM12", "EM98", "EM99", "EN29",
                                             "FM08", "FM09", "FM18", "FN42"};
    for (const std::string& square : ffma_list())
        if (std::find(worked.begin(), worked.end(), square) == worked.end())
            expected.push_back(square);
    EXPECT_EQ(to_work, expected);
}

TEST(GridsCommand, FfmaOnlyWithItsBandAndAsConfirmedChooses) {
    for (const char* band : {"2m", "sat"}) {
        const std::string other = run_cli({"adif", "--grids", "--band", band, kFfma}).output;
        EXPECT_EQ(other.find("FFMA"), std::string::npos) << other;
    }
    // Only the confirmed QSOs: nothing worked that is still to confirm.
    const std::string confirmed = run_cli({"adif", "--grids", "--confirmed", kFfma}).output;
    EXPECT_NE(confirmed.find("FFMA on 6m, 488 squares: worked 3, confirmed 3, needed 485\n"
                             "needed, worked and still to confirm: 0\n"
                             "needed, still to work: 485\n"
                             "  CM79 "),
              std::string::npos)
        << confirmed;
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
