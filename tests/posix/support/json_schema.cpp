#include "support/json_schema.hpp"

namespace wwl::test {

using nlohmann::json;

namespace {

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

}  // namespace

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
    if (schema.contains("maximum") && value.is_number() && value > schema["maximum"])
        faults.push_back(at + ": above " + schema["maximum"].dump());
    if (schema.contains("enum")) {
        bool listed = false;
        for (const json& one : schema["enum"]) listed = listed || one == value;
        if (!listed)
            faults.push_back(at + ": not one of " + schema["enum"].dump());
    }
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

}  // namespace wwl::test
