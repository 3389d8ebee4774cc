// The built program's distances (two equal points, the contest's rule),
// its GeoJSON, the cell bounds, and batch mode's lines as editors and
// co-processes write them.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/run_cli.hpp"
#include "grid/geodesic.hpp"
#include "support/pipes.hpp"

namespace wwl {
namespace {

using nlohmann::json;
using test::run_cli;

#define SKIP_WITHOUT_GEODESIC() \
    if (!geodesic_available())  \
    GTEST_SKIP() << "built without GeographicLib"

TEST(CliSamePoint, HasNoBearingAndNoLongPath) {
    SKIP_WITHOUT_GEODESIC();
    EXPECT_EQ(run_cli({"JN45ab", "JN45ab"}).output, "0.000 km; same point\n");
    // A locator and its centre typed as a position are the same point too.
    EXPECT_EQ(run_cli({"JN45ab", "45.0625,8.041666666666666"}).output, "0.000 km; same point\n");
    // Longitude 180 and -180 are the one meridian.
    EXPECT_EQ(run_cli({"10,180", "10,-180"}).output, "0.000 km; same point\n");
    EXPECT_EQ(run_cli({"-"}, "10,180 10,-180\n").output, "0.000 km; same point\n");
    const test::ProcessResult r = run_cli({"JN45ab", "jn45AB", "--json"});
    EXPECT_EQ(r.output,
              "{\"from\":\"JN45ab\",\"to\":\"JN45ab\",\"distance_km\":0.000,\"bearing_deg\":null,"
              "\"long_path_km\":null,\"long_path_bearing_deg\":null}\n");
    const json parsed = json::parse(r.output);
    EXPECT_TRUE(parsed["bearing_deg"].is_null());
    EXPECT_EQ(r.exit_status, 0);
}

TEST(CliContest, ShowsTheContestDistanceBesideTheGeodesic) {
    SKIP_WITHOUT_GEODESIC();
    EXPECT_EQ(run_cli({"IO91wm", "KP20le", "--contest"}).output,
              "1826.617 km 48.41 deg; long path 38166.643 km 228.41 deg; contest 1821.566 km "
              "1822 points\n");
    EXPECT_EQ(run_cli({"--contest", "JN45ab", "JN45ab"}).output,
              "0.000 km; same point; contest 0.000 km 1 point\n");
    // Longer locators are cut to six characters for the contest only.
    const json parsed =
        json::parse(run_cli({"--json", "--contest", "FN31pr45", "JN45ab00"}).output);
    EXPECT_EQ(parsed["from"], "FN31pr45");
    EXPECT_DOUBLE_EQ(parsed["contest_km"].get<double>(), 6252.441);
    EXPECT_EQ(parsed["contest_points"], 6253);
    EXPECT_NE(parsed["distance_km"].get<double>(), 6268.894);  // the centres of 8 characters
}

// The corners hold the centre and are one cell apart, in JSON at full
// precision, for each length.
TEST(CliBounds, CornersHoldTheCentreOneCellApart) {
    const struct {
        const char* locator;
        double width, height;  // degrees
    } cells[] = {{"FN", 20, 10},
                 {"FN31", 2, 1},
                 {"FN31pr", 5.0 / 60, 2.5 / 60},
                 {"FN31pr45", 30.0 / 3600, 15.0 / 3600},
                 {"FN31pr45ab", 1.25 / 3600, 0.625 / 3600},
                 {"FN31pr45ab37", 0.125 / 3600, 0.0625 / 3600}};
    for (const auto& cell : cells) {
        const json j = json::parse(run_cli({"--json", "--bounds", cell.locator}).output);
        const double lat = j["latitude"];
        const double lon = j["longitude"];
        EXPECT_NEAR(j["north"].get<double>() - j["south"].get<double>(), cell.height, 1e-12);
        EXPECT_NEAR(j["east"].get<double>() - j["west"].get<double>(), cell.width, 1e-12);
        EXPECT_NEAR(lat, (j["north"].get<double>() + j["south"].get<double>()) / 2, 1e-6);
        EXPECT_NEAR(lon, (j["east"].get<double>() + j["west"].get<double>()) / 2, 1e-6);
    }
}

// A point is in a ring of corners when a ray from it crosses the ring an
// odd number of times.
bool inside(const json& ring, double lon, double lat) {
    bool in = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const double xi = ring[i][0], yi = ring[i][1], xj = ring[j][0], yj = ring[j][1];
        if ((yi > lat) != (yj > lat) && lon < (xj - xi) * (lat - yi) / (yj - yi) + xi)
            in = !in;
    }
    return in;
}

// Twice the signed area of a ring: positive counter-clockwise.
double signed_area(const json& ring) {
    double sum = 0;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i)
        sum += ring[i][0].get<double>() * ring[i + 1][1].get<double>() -
               ring[i + 1][0].get<double>() * ring[i][1].get<double>();
    return sum;
}

TEST(CliGeoJson, CellIsAClosedCounterClockwisePolygonHoldingItsCentre) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--geojson", "FN31pr"},
          {"--geojson", "RR99xx99xx99"},
          {"--geojson", "--precision", "4", "-33.87", "151.21"}}) {
        const test::ProcessResult r = run_cli(args);
        ASSERT_EQ(r.exit_status, 0) << r.errors;
        const json feature = json::parse(r.output);
        EXPECT_EQ(feature["type"], "Feature");
        EXPECT_EQ(feature["geometry"]["type"], "Polygon");
        const json& ring = feature["geometry"]["coordinates"][0];
        ASSERT_EQ(ring.size(), 5u);
        EXPECT_EQ(ring[0], ring[4]);
        EXPECT_GT(signed_area(ring), 0);
        const json& properties = feature["properties"];
        EXPECT_TRUE(properties["locator"].is_string());
        EXPECT_TRUE(inside(ring, properties["longitude"], properties["latitude"])) << r.output;
    }
}

TEST(CliGeoJson, DistanceIsAGeodesicSampledEvery100KmAndCutAtTheAntimeridian) {
    SKIP_WITHOUT_GEODESIC();
    const struct {
        const char* from;
        const char* to;
        bool crosses;
    } paths[] = {{"FN31pr", "JN45ab", false},
                 {"QF56od", "FN31pr", true},    // Sydney to Connecticut, over the Pacific
                 {"RR00", "AR00", true},        // neighbours across the 180th meridian
                 {"JJ00aa", "AA00aa", false}};  // to the south pole's cell
    for (const auto& path : paths) {
        const test::ProcessResult r = run_cli({"--geojson", path.from, path.to});
        ASSERT_EQ(r.exit_status, 0) << r.errors;
        const json feature = json::parse(r.output);
        const json& geometry = feature["geometry"];
        EXPECT_EQ(geometry["type"], path.crosses ? "MultiLineString" : "LineString") << path.from;
        const json lines =
            path.crosses ? geometry["coordinates"] : json::array({geometry["coordinates"]});
        EXPECT_EQ(lines.size(), path.crosses ? 2u : 1u) << path.from;
        const double km = feature["properties"]["distance_km"];
        std::size_t points = 0;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const json& line = lines[l];
            ASSERT_GE(line.size(), 2u);
            points += line.size();
            for (std::size_t i = 1; i < line.size(); ++i) {
                // No step the long way round the map (one by the pole may
                // sweep half of it).
                const double step =
                    std::fabs(line[i][0].get<double>() - line[i - 1][0].get<double>());
                EXPECT_LE(step, 180) << path.from;
            }
            if (l > 0) {  // a piece starts where the last one ended, across the meridian
                EXPECT_EQ(std::fabs(lines[l - 1].back()[0].get<double>()), 180);
                EXPECT_EQ(lines[l - 1].back()[0].get<double>(), -line[0][0].get<double>());
                EXPECT_EQ(lines[l - 1].back()[1], line[0][1]);
            }
        }
        // Samples every 100 km or finer: at least km / 100 steps.
        EXPECT_GE(static_cast<double>(points - lines.size()), km / 100) << path.from;
    }
}

TEST(CliGeoJson, BatchIsOneFeatureCollectionWithAFeatureALine) {
    SKIP_WITHOUT_GEODESIC();
    const test::ProcessResult r =
        run_cli({"--geojson", "-"}, "FN31pr\nFN3\n41.7, -72.7\nFN31pr JN45ab\n");
    EXPECT_EQ(r.exit_status, 1);
    const json collection = json::parse(r.output);
    EXPECT_EQ(collection["type"], "FeatureCollection");
    ASSERT_EQ(collection["features"].size(), 3u);
    EXPECT_EQ(collection["features"][2]["geometry"]["type"], "LineString");
    // The collection's start, a line for each feature, and its end.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 5);
    EXPECT_EQ(run_cli({"--geojson", "-"}, "").output,
              "{\"type\":\"FeatureCollection\",\"features\":[\n]}\n");
}

// The first feature has no comma before it, whichever line it comes from.
TEST(CliGeoJson, BatchWhoseFirstLineIsRefusedIsStillOneCollection) {
    SKIP_WITHOUT_GEODESIC();
    const test::ProcessResult r = run_cli({"--geojson", "-"}, "FN3\nFN31pr\nJN45ab\n");
    EXPECT_EQ(r.exit_status, 1);
    ASSERT_TRUE(json::accept(r.output)) << r.output;
    const json collection = json::parse(r.output);
    ASSERT_EQ(collection["features"].size(), 2u);
    EXPECT_EQ(collection["features"][0]["properties"]["locator"], "FN31pr");
    // Every line refused: an empty collection.
    EXPECT_EQ(run_cli({"--geojson", "-"}, "FN3\nFN31p\n").output,
              "{\"type\":\"FeatureCollection\",\"features\":[\n]}\n");
}

struct BatchCase {
    const char* name;
    std::string input;
    std::string out;
    std::string err;
};

void PrintTo(const BatchCase& c, std::ostream* os) {
    *os << c.name;
}

class CliBatchLines : public ::testing::TestWithParam<BatchCase> {};

TEST_P(CliBatchLines, AreAnsweredAsWritten) {
    const test::ProcessResult r = run_cli({"-"}, GetParam().input);
    EXPECT_EQ(r.output, GetParam().out);
    EXPECT_EQ(r.errors, GetParam().err);
    EXPECT_EQ(r.exit_status, GetParam().err.empty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CliBatchLines,
    ::testing::Values(
        BatchCase{"byte_order_mark_skipped",
                  "\xEF\xBB\xBF"
                  "FN31pr\nJN45ab\n",
                  "41.729167 -72.708333\n45.062500 8.041667\n", ""},
        BatchCase{"byte_order_mark_only_at_the_start",
                  "FN31pr\n\xEF\xBB\xBF"
                  "JN45ab\n",
                  "41.729167 -72.708333\n",
                  "wwlocator: line 2: \"\xEF\xBB\xBFJN45ab\" is not a locator, and a position is "
                  "LAT LON or LAT,LON\n"},
        BatchCase{"lone_cr_ends_a_line", "FN31pr\rJN45ab\r\nFN3\r",
                  "41.729167 -72.708333\n45.062500 8.041667\n",
                  "wwlocator: line 3: \"FN3\" is not a locator: 2, 4, 6, 8, 10 or 12 characters\n"},
        BatchCase{"refused_last_line_without_newline", "FN31pr\nFN3", "41.729167 -72.708333\n",
                  "wwlocator: line 2: \"FN3\" is not a locator: 2, 4, 6, 8, 10 or 12 characters\n"},
        BatchCase{"blanks_and_tabs_only_skipped", "FN31pr\n \t \n\t\nFN3\n",
                  "41.729167 -72.708333\n",
                  "wwlocator: line 4: \"FN3\" is not a locator: 2, 4, 6, 8, 10 or 12 characters\n"},
        BatchCase{"pasted_positions",
                  "41.729167, -72.708333\n41\xC2\xB0"
                  "43'45\"N 72\xC2\xB0"
                  "42'30\"W\n"
                  "41 43.750N 72 42.5W\n",
                  "FN31pr\nFN31pr\nFN31pr\n", ""},
        BatchCase{"pasted_positions_with_blanks_and_a_comma",
                  "41\xC2\xB0 43.75\xE2\x80\xB2 N, 72\xC2\xB0 42.5\xE2\x80\xB2 W\n"
                  "41 43 45 N, 72 42 30 W\n",
                  "FN31pr\nFN31pr\n", ""},
        // One query after another of another kind, a refused one between:
        // nothing of a line is left over in the next one's answer.
        BatchCase{"each_kind_after_another",
                  "FN31pr\n41.729167 -72.708333\nFN3\nJN45ab\n"
                  "-33.87 151.21\n41:43:45N 72:42:30W\nJN\n",
                  "41.729167 -72.708333\nFN31pr\n45.062500 8.041667\nQF56od\nFN31pr\n"
                  "45.000000 10.000000\n",
                  "wwlocator: line 3: \"FN3\" is not a locator: 2, 4, 6, 8, 10 or 12 characters\n"},
        BatchCase{"fraction_of_second_begins_with_zero", "41:43:45.0625N 72:42:30W\n", "FN31pr\n",
                  ""},
        BatchCase{"blanks_around_a_long_line_do_not_count",
                  std::string(70000, ' ') + "FN31pr" + std::string(70000, '\t') + "\nJN45ab\n",
                  "41.729167 -72.708333\n45.062500 8.041667\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A co-process writes one query and keeps its end open: the answer comes at
// once, before the input ends.
TEST(CliBatch, AnswersWrittenSoFarGoOutBeforeItWaitsForMore) {
    test::PipedProgram program(WWLOCATOR_BINARY, test::PipedSetup{.args = {"-"}});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.send_input("FN31pr\n"));
    EXPECT_TRUE(program.pump_until([&] { return program.output == "41.729167 -72.708333\n"; }))
        << program.output;
    ASSERT_TRUE(program.send_input("FN3\nJN45ab"));  // the last line not yet ended
    EXPECT_TRUE(program.pump_until([&] { return !program.errors.empty(); })) << program.errors;
    EXPECT_EQ(program.output, "41.729167 -72.708333\n");
    program.close_input();
    EXPECT_EQ(program.wait_exit(std::chrono::seconds(30)), 1);
    EXPECT_EQ(program.output, "41.729167 -72.708333\n45.062500 8.041667\n");
}

// Its answers and its messages on one stream: each message stands after
// the answers to the lines before it, and before the answers after it.
TEST(CliBatch, MessageStandsAfterTheAnswersBeforeItOnOneStream) {
    const test::ProcessResult r =
        test::run_program("/bin/sh", {"-c", "exec '" WWLOCATOR_BINARY "' - 2>&1"},
                          "FN31pr\nJN45ab\nFN3\nJN45ab\n", 60);
    EXPECT_EQ(r.output,
              "41.729167 -72.708333\n45.062500 8.041667\n"
              "wwlocator: line 3: \"FN3\" is not a locator: 2, 4, 6, 8, 10 or 12 characters\n"
              "45.062500 8.041667\n");
    EXPECT_EQ(r.exit_status, 1);
}

// An input that cannot be read ends the batch with the dialog's message.
TEST(CliBatch, InputThatCannotBeReadEndsTheRunWithItsMessage) {
    const test::ProcessResult r =
        test::run_program("/bin/sh", {"-c", "exec '" WWLOCATOR_BINARY "' - < /"}, "", 60);
    EXPECT_EQ(r.errors, "wwlocator: cannot read the input: Is a directory\n");
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(r.exit_status, 1);
}

}  // namespace
}  // namespace wwl
