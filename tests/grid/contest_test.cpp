#include "grid/contest.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

namespace wwl {
namespace {

// The kilometres are hamlib's: `qrb` on the two centres that its
// `locator2longlat` gives for the six characters (the same 111.2 km per
// degree of arc), printed to a millionth of a kilometre.
struct ContestCase {
    const char* from;
    const char* to;
    double km;
    std::int64_t points;
};

void PrintTo(const ContestCase& c, std::ostream* os) {
    *os << c.from << " to " << c.to;
}

class ContestDistance : public ::testing::TestWithParam<ContestCase> {};

TEST_P(ContestDistance, AgreesWithHamlibAndTruncatesToPoints) {
    const ContestCase& c = GetParam();
    MaidenheadCell from;
    MaidenheadCell to;
    ASSERT_EQ(decode_maidenhead(c.from, from), MaidenheadFault::none);
    ASSERT_EQ(decode_maidenhead(c.to, to), MaidenheadFault::none);
    const double km = contest_distance_km(from, to);
    EXPECT_NEAR(km, c.km, 1e-6);
    EXPECT_EQ(contest_points(km), c.points);
    // The rule is the same both ways.
    EXPECT_EQ(contest_points(contest_distance_km(to, from)), c.points);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ContestDistance,
    ::testing::Values(ContestCase{"IO91wm", "KP20le", 1821.566160, 1822},
                      ContestCase{"FN31pr", "JN45ab", 6252.441011, 6253},
                      ContestCase{"JO62rm", "JO62sm", 5.638515, 6},
                      ContestCase{"JN45ab", "JN45ab", 0, 1},
                      ContestCase{"IO91wm", "JN58td", 921.191641, 922},
                      ContestCase{"QF56od", "FN31pr", 16102.923382, 16103},
                      // Neighbours across the antimeridian, near the south pole.
                      ContestCase{"RA00aa", "AA00aa", 0.804570, 1},
                      // Whole kilometres: 1.25 and 5 degrees of latitude, 139 and 556 km,
                      // which the arithmetic gives a hair over and under.
                      ContestCase{"JO01aa", "JO02ag", 139.0, 140},
                      ContestCase{"JO01aa", "JO06aa", 556.0, 557},
                      ContestCase{"JJ00aa", "JJ05aa", 556.0, 557},
                      // Longer locators are cut to six characters.
                      ContestCase{"IO91wm48xk", "KP20le00aa", 1821.566160, 1822},
                      ContestCase{"JO62rm99", "JO62sm00aa99", 5.638515, 6}),
    [](const auto& info) {
        return std::string(info.param.from) + "_to_" + std::string(info.param.to);
    });

TEST(ContestDistanceRefusal, FieldsSquaresAndPositionsDoNotCount) {
    MaidenheadCell square;
    MaidenheadCell subsquare;
    ASSERT_EQ(decode_maidenhead("JO62", square), MaidenheadFault::none);
    ASSERT_EQ(decode_maidenhead("JO62rm", subsquare), MaidenheadFault::none);
    EXPECT_FALSE(counts_for_contest(square));
    EXPECT_FALSE(counts_for_contest(MaidenheadCell{}));  // a position has no cell
    EXPECT_TRUE(counts_for_contest(subsquare));
    EXPECT_TRUE(std::isnan(contest_distance_km(square, subsquare)));
    EXPECT_TRUE(std::isnan(contest_distance_km(subsquare, square)));
}

TEST(ContestPoints, TruncateTheKilometresAndAddOne) {
    EXPECT_EQ(contest_points(0), 1);
    EXPECT_EQ(contest_points(0.999), 1);
    EXPECT_EQ(contest_points(1), 2);
    EXPECT_EQ(contest_points(1821.999), 1822);  // not rounded up
    EXPECT_EQ(contest_points(555.9999999999991), 557);
}

}  // namespace
}  // namespace wwl
