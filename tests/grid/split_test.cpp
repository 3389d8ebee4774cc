#include <gtest/gtest.h>

#include "grid/locator_to_centre.hpp"
#include "support/names.hpp"

namespace wwl {
namespace {

struct SplitCase {
    float value;
    float degrees, minutes, seconds;
};

class SplitDmsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitDmsTest, NearestWholeSecondEachPartWithTheSignOfTheValue) {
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
    ::testing::Values(SplitCase{45.0208321f, 45, 1, 15}, SplitCase{-20.0416660f, -20, -2, -30},
                      SplitCase{89.9791641f, 89, 58, 45}, SplitCase{-179.958328f, -179, -57, -30},
                      SplitCase{-0.0208333340f, 0, -1, -15}, SplitCase{0, 0, 0, 0},
                      SplitCase{-45.5f, -45, -30, 0}, SplitCase{10 + 59.6f / 3600, 10, 1, 0},
                      SplitCase{10 + 59.4f / 3600, 10, 0, 59}, SplitCase{0.03125f, 0, 1, 53},
                      SplitCase{-0.03125f, 0, -1, -53}, SplitCase{179.9999f, 180, 0, 0},
                      SplitCase{3.95833349f, 3, 57, 30}),
    [](const auto& info) { return "value_" + test::words_for_number(info.param.value); });

}  // namespace
}  // namespace wwl
