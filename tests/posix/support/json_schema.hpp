// A validator of the part of JSON Schema that the program's schemas use
// (doc/*.schema.json): type (one or a list), properties, required,
// additionalProperties false, items, minimum and enum.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace wwl::test {

// What in `value` the schema refuses, each with its place: empty when none.
void validate(const nlohmann::json& schema, const nlohmann::json& value, const std::string& at,
              std::vector<std::string>& faults);

}  // namespace wwl::test
