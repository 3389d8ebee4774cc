// Messages written whole, with their values put into the holes.
#include "text/message_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace wwl {
namespace {

// Each case is filled where the table is made: the values' list lives only
// as long as the call.
struct FilledCase {
    const char* name;
    std::string got;
    std::string expected;
};

class Filled : public testing::TestWithParam<FilledCase> {};

TEST_P(Filled, PutsEachValueInItsHole) {
    EXPECT_EQ(GetParam().got, GetParam().expected);
}

// A value that holds {} is not filled again; holes at the ends and side by
// side take their values in order.
INSTANTIATE_TEST_SUITE_P(
    Cases, Filled,
    testing::Values(
        FilledCase{"two_values",
                   filled("cannot reach gpsd at {}: {}", {"localhost:2947", "refused"}),
                   "cannot reach gpsd at localhost:2947: refused"},
        FilledCase{"holes_at_both_ends_and_together", filled("{}-{}{}-{}", {"a", "b", "c", "d"}),
                   "a-bc-d"},
        FilledCase{"a_value_holding_a_hole_stays_as_it_is",
                   filled("\"{}\" is not a locator", {"{}"}), "\"{}\" is not a locator"},
        FilledCase{"fewer_values_than_holes", filled("{} and {}", {"one"}), "one and {}"},
        FilledCase{"more_values_than_holes", filled("only {}", {"one", "two"}), "only one"},
        FilledCase{"no_hole", filled("the connection was closed", {}),
                   "the connection was closed"}),
    [](const testing::TestParamInfo<FilledCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wwl
