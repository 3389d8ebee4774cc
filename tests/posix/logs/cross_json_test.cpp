// `edi --cross --json` held to its schema, doc/cross-results.schema.json,
// by the tests' validator of JSON Schema (support/json_schema.hpp).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/run_cli.hpp"
#include "support/json_schema.hpp"

namespace wwl {
namespace {

using nlohmann::json;
using test::run_cli;
using test::validate;

const std::string kContest = std::string(WWLOCATOR_TEST_DATA) + "/logs/cross";

json schema() {
    std::ifstream in(std::string(WWLOCATOR_SOURCE_DIR) + "/doc/cross-results.schema.json");
    return json::parse(in);
}

TEST(CrossJson, ResultsOfTheContestAreWhatTheSchemaSays) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"edi", "--cross", "--json", kContest},
          std::vector<std::string>{"edi", "--cross", "--json", "--minutes", "0", "--dupe-penalty",
                                   "2", kContest + "/dl1aaa.edi"}}) {
        const test::ProcessResult r = run_cli(args);
        const json results = json::parse(r.output);
        std::vector<std::string> faults;
        validate(schema(), results, "results", faults);
        EXPECT_EQ(faults, std::vector<std::string>{}) << r.output;
    }
    const json results = json::parse(run_cli({"edi", "--cross", "--json", kContest}).output);
    EXPECT_EQ(results["left_out"][0]["reason"], "PWWLo \"\" is not a locator of 6 characters");
    const json& single = results["bands"][0]["sections"][1];
    EXPECT_EQ(single["section"], "SINGLE");
    EXPECT_EQ(single["stations"][0]["call"], "DL1AAA");
    EXPECT_EQ(single["stations"][0]["classes"]["busted_call"], 1);
    EXPECT_EQ(single["stations"][0]["held_percent"], 48.8);
    EXPECT_EQ(single["stations"][3]["odx"], nullptr);
}

// The validator refuses what the schema refuses.
TEST(CrossJson, ValidatorFindsWhatTheSchemaRefuses) {
    json results = json::parse(run_cli({"edi", "--cross", "--json", kContest}).output);
    json& station = results["bands"][0]["sections"][0]["stations"][0];
    station["rank"] = 0;
    station.erase("odx");
    station["classes"]["extra"] = 1;
    results["minutes"] = "10";
    std::vector<std::string> faults;
    validate(schema(), results, "results", faults);
    EXPECT_EQ(faults,
              (std::vector<std::string>{
                  "results.bands[0].sections[0].stations[0]: no odx",
                  "results.bands[0].sections[0].stations[0].classes: extra is not in the schema",
                  "results.bands[0].sections[0].stations[0].rank: below 1",
                  "results.minutes: not \"integer\"",
              }));
}

}  // namespace
}  // namespace wwl
