// `adif --grids --json` held to its schema, doc/grids.schema.json, by the
// tests' validator of JSON Schema; `--geojson` read as GeoJSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/run_cli.hpp"
#include "grid/geodesic.hpp"
#include "support/json_schema.hpp"

namespace wwl {
namespace {

using nlohmann::json;
using test::run_cli;
using test::validate;

const std::string kGrids = std::string(WWLOCATOR_TEST_DATA) + "/logs/grids.adi";
const std::string kFfma = std::string(WWLOCATOR_TEST_DATA) + "/logs/ffma.adi";

json schema() {
    std::ifstream in(std::string(WWLOCATOR_SOURCE_DIR) + "/doc/grids.schema.json");
    return json::parse(in);
}

TEST(GridsJson, CountsOfTheFixtureAreWhatTheSchemaSays) {
    if (!geodesic_available())
        GTEST_SKIP() << "built without GeographicLib";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"adif", "--grids", "--json", kGrids},
          std::vector<std::string>{"adif", "--grids", "--json", "--from", "FN31pr", "--radius",
                                   "150", "--confirmed", kGrids},
          std::vector<std::string>{"adif", "--grids", "--json", kFfma},
          std::vector<std::string>{"adif", "--grids", "--json", "--band", "sat", kFfma},
          std::vector<std::string>{"adif", "--grids", "--json", "--from", "41:43:45N 72:42:30W",
                                   kGrids}}) {
        const test::ProcessResult r = run_cli(args);
        std::vector<std::string> faults;
        validate(schema(), json::parse(r.output), "counts", faults);
        EXPECT_EQ(faults, std::vector<std::string>{}) << r.output;
    }
    // A locator named as given, a position by its degrees.
    EXPECT_EQ(
        json::parse(
            run_cli({"adif", "--grids", "--json", "--from", "fn31pr", kGrids}).output)["from"],
        json::parse(R"({"locator":"fn31pr","radius_km":200})"));
    EXPECT_EQ(json::parse(run_cli({"adif", "--grids", "--json", "--from", "-33.87, 151.25", kGrids})
                              .output)["from"],
              json::parse(R"({"latitude":-33.87,"longitude":151.25,"radius_km":200})"));
    const json counts = json::parse(run_cli({"adif", "--grids", "--json", kGrids}).output);
    EXPECT_EQ(counts["records"], 16);
    const json& six = counts["bands"][1];
    EXPECT_EQ(six["band"], "6m");
    EXPECT_EQ(six["award"]["name"], "50 MHz");
    EXPECT_EQ(six["worked"], 11);
    EXPECT_EQ(six["confirmed"], 5);
    EXPECT_EQ(six["needed"], 95);
    EXPECT_EQ(six["within_award"], false);
    EXPECT_NEAR(six["apart_km"].get<double>(), 254.9, 0.1);
    EXPECT_EQ(six["own_squares"], json::array({"FN31", "FN34"}));
    EXPECT_EQ(six["squares"][0], json::parse(R"({"square":"EM79","qsos":1,"state":"confirmed"})"));
    EXPECT_EQ(counts["bands"][0]["award"], nullptr);
    EXPECT_EQ(counts["bands"][3]["band"], "sat");
    EXPECT_EQ(counts["ffma"]["to_confirm"],
              json::array({"EN91", "EN92", "FN01", "FN02", "FN20", "FN30"}));
}

// tests/data/logs/ffma.adi, as tests/logs/adif_grids_test.cpp works it out.
TEST(GridsJson, FfmaOfItsFixtureAsWorkedOutByHand) {
    const json ffma = json::parse(run_cli({"adif", "--grids", "--json", kFfma}).output)["ffma"];
    EXPECT_EQ(ffma["band"], "6m");
    EXPECT_EQ(ffma["squares"], 488);
    EXPECT_EQ(ffma["worked"], 8);
    EXPECT_EQ(ffma["confirmed"], 3);
    EXPECT_EQ(ffma["needed"], 485);
    EXPECT_EQ(ffma["to_confirm"], json::array({"EM12", "EM98", "EM99", "FM08", "FM09"}));
    ASSERT_EQ(ffma["to_work"].size(), 480u);
    EXPECT_EQ(ffma["to_work"][0], "CM79");
    EXPECT_EQ(ffma["to_work"][479], "FN67");
    for (const char* square : {"EN29", "FN42", "FM18", "EM12", "EN19", "FN74"})
        EXPECT_EQ(std::count(ffma["to_work"].begin(), ffma["to_work"].end(), square), 0) << square;
    const json other =
        json::parse(run_cli({"adif", "--grids", "--json", "--band", "2m", kFfma}).output);
    EXPECT_EQ(other["ffma"], nullptr);
}

TEST(GridsJson, ValidatorFindsWhatTheSchemaRefuses) {
    json counts = json::parse(run_cli({"adif", "--grids", "--json", kGrids}).output);
    counts["bands"][1]["squares"][0]["state"] = "needed";
    counts["bands"][1].erase("worked");
    counts["ffma"]["band"] = "2m";
    counts["ffma"]["confirmed"] = 489;
    counts["ffma"].erase("to_work");
    std::vector<std::string> faults;
    validate(schema(), counts, "counts", faults);
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "counts.bands[1]: no worked",
                          "counts.bands[1].squares[0].state: not one of [\"worked\",\"confirmed\"]",
                          "counts.ffma: no to_work",
                          "counts.ffma.band: not one of [\"6m\"]",
                          "counts.ffma.confirmed: above 488",
                      }));
}

TEST(GridsGeoJson, EachSquareAPolygonWithItsCountsAndState) {
    const json map =
        json::parse(run_cli({"adif", "--grids", "--geojson", "--band", "6m", kGrids}).output);
    EXPECT_EQ(map["type"], "FeatureCollection");
    // The 11 squares worked, then the FFMA's 477 still to work.
    ASSERT_EQ(map["features"].size(), 11u + 477u);
    const json& em79 = map["features"][0];
    EXPECT_EQ(em79["geometry"]["type"], "Polygon");
    EXPECT_EQ(em79["geometry"]["coordinates"][0],
              json::parse("[[-86,39],[-84,39],[-84,40],[-86,40],[-86,39]]"));
    EXPECT_EQ(em79["properties"],
              json::parse(R"({"square":"EM79","band":"6m","qsos":1,"state":"confirmed"})"));
    const json& cm79 = map["features"][11];
    EXPECT_EQ(cm79["geometry"]["coordinates"][0],
              json::parse("[[-126,39],[-124,39],[-124,40],[-126,40],[-126,39]]"));
    EXPECT_EQ(cm79["properties"],
              json::parse(R"({"square":"CM79","band":"6m","qsos":0,"state":"needed"})"));
    // No square still to work of a band that is not the award's.
    const json sat =
        json::parse(run_cli({"adif", "--grids", "--geojson", "--band", "sat", kGrids}).output);
    EXPECT_EQ(sat["features"].size(), 4u);
}

}  // namespace
}  // namespace wwl
