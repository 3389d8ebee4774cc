// `edi --cross --json` held to its schema, doc/cross-results.schema.json,
// by a validator of the part of JSON Schema that the schema uses: type (one
// or a list), properties, required, additionalProperties false, items and
// minimum.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/run_cli.hpp"

namespace wwl {
namespace {

using nlohmann::json;
using test::run_cli;

const std::string kContest = std::string(WWLOCATOR_TEST_DATA) + "/logs/cross";

bool has_type(const json& value, const std::string& type) {
    if (type == "object")
        return value.is_object();
    if (type == "array")
        return value.is_array();
    if (type == "string")
        return value.is_string();
    if (type == "integer")
        return value.is_number_integer();
    if (type == "number")
        return value.is_number();
    if (type == "boolean")
        return value.is_boolean();
    return type == "null" && value.is_null();
}

// What in `value` the schema refuses, each with its place: empty when none.
void validate(const json& schema, const json& value, const std::string& at,
              std::vector<std::string>& faults) {
    if (schema.contains("type")) {
        const json types =
            schema["type"].is_array() ? schema["type"] : json::array({schema["type"]});
        bool typed = false;
        for (const json& type : types) typed = typed || has_type(value, type.get<std::string>());
        if (!typed) {
            faults.push_back(at + ": not " + schema["type"].dump());
            return;
        }
    }
    if (schema.contains("minimum") && value.is_number() && value < schema["minimum"])
        faults.push_back(at + ": below " + schema["minimum"].dump());
    if (value.is_object()) {
        for (const json& key : schema.value("required", json::array()))
            if (!value.contains(key.get<std::string>()))
                faults.push_back(at + ": no " + key.get<std::string>());
        const json properties = schema.value("properties", json::object());
        for (const auto& [key, item] : value.items()) {
            if (properties.contains(key))
                validate(properties[key], item, at + "." + key, faults);
            else if (schema.value("additionalProperties", true) == false)
                faults.push_back(at + ": " + key + " is not in the schema");
        }
    }
    if (value.is_array() && schema.contains("items"))
        for (std::size_t i = 0; i < value.size(); ++i)
            validate(schema["items"], value[i], at + "[" + std::to_string(i) + "]", faults);
}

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
