#include <gtest/gtest.h>

#include "grid/locator_to_centre.hpp"
#include "support/names.hpp"

namespace wwl {
namespace {

struct SplitCase {
    const char* name;
    float value;
    float degrees, minutes, seconds;
};

class SplitDmsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitDmsTest, NearestSecondWithTheSignOfTheValue) {
    const SplitCase& c = GetParam();
    const DmsParts parts = split_dms(c.value);
    EXPECT_EQ(parts.degrees, c.degrees) << c.value;
    EXPECT_EQ(parts.minutes, c.minutes) << c.value;
    EXPECT_EQ(parts.seconds, c.seconds) << c.value;
}

// Single precision holds most centres just below their whole second; the
// nearest second is the centre's own. 0.03125 degrees is exactly 112.5
// seconds, and halves go away from 0.
INSTANTIATE_TEST_SUITE_P(
    Values, SplitDmsTest,
    ::testing::Values(SplitCase{"north_centre", 45.0208321f, 45, 1, 15},
                      SplitCase{"east_centre", -20.0416660f, -20, -2, -30},
                      SplitCase{"centre_by_the_pole", 89.9791641f, 89, 58, 45},
                      SplitCase{"centre_by_the_antimeridian", -179.958328f, -179, -57, -30},
                      SplitCase{"south_of_the_equator", -0.0208333340f, 0, -1, -15},
                      SplitCase{"zero", 0, 0, 0, 0},
                      SplitCase{"half_a_degree_east", -45.5f, -45, -30, 0},
                      SplitCase{"up_to_the_next_minute", 10 + 59.6f / 3600, 10, 1, 0},
                      SplitCase{"down_to_the_second", 10 + 59.4f / 3600, 10, 0, 59},
                      SplitCase{"half_a_second_away_from_zero", 0.03125f, 0, 1, 53},
                      SplitCase{"negative_half_a_second", -0.03125f, 0, -1, -53},
                      SplitCase{"up_to_the_next_degree", 179.9999f, 180, 0, 0},
                      SplitCase{"sum_rounded_to_even", 3.95833349f, 3, 57, 30}),
    test::NameOfCase());

}  // namespace
}  // namespace wwl
