// Every reference position of tests/data/to_locator.csv, through the three
// computing steps and through the entry checks.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "grid/pass.hpp"
#include "grid/position_to_locator.hpp"
#include "to_locator/angle_check.hpp"

namespace wwl {
namespace {

struct ReferenceCase {
    int line = 0;
    locator_test::TypedAngle lat, lon;
    std::string locator;
};

std::vector<std::string> fields_of(std::string line) {
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    return fields;
}

std::vector<ReferenceCase> read_reference_cases() {
    std::ifstream in(std::string(WWLOCATOR_TEST_DATA) + "/to_locator.csv");
    std::vector<ReferenceCase> cases;
    std::string line;
    std::getline(in, line);  // the heading
    for (int number = 2; std::getline(in, line); ++number) {
        const std::vector<std::string> f = fields_of(line);
        if (f.size() != 7)
            continue;
        cases.push_back({number, {f[0], f[1], f[2]}, {f[3], f[4], f[5]}, f[6]});
    }
    return cases;
}

bool angle_is_accepted(const locator_test::TypedAngle& typed, double limit) {
    std::vector<float> accepted;
    for (const std::string& line : typed) {
        const float value = locator_test::typed_value(line);
        if (refusal_of_angle_number(accepted, value, limit))
            return false;
        accepted.push_back(value);
    }
    return true;
}

TEST(ToLocatorReference, EveryCaseGivesItsLocator) {
    const std::vector<ReferenceCase> cases = read_reference_cases();
    ASSERT_FALSE(cases.empty()) << "no cases read from " << WWLOCATOR_TEST_DATA;
    // One program for all of them, as in one long session.
    locator_test::Pass p;
    for (const ReferenceCase& c : cases) {
        EXPECT_EQ(locator_test::locator_for(p, c.lat, c.lon), c.locator) << "line " << c.line;
    }
}

TEST(ToLocatorReference, EveryCaseIsAcceptedAtItsPrompts) {
    for (const ReferenceCase& c : read_reference_cases()) {
        EXPECT_TRUE(angle_is_accepted(c.lat, kLatitudeLimit)) << "latitude, line " << c.line;
        EXPECT_TRUE(angle_is_accepted(c.lon, kLongitudeLimit)) << "longitude, line " << c.line;
    }
}

}  // namespace
}  // namespace wwl
