#include "grid/geodesic.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace wwl {
namespace {

// Expected values from GeographicLib's GeodSolve on the two centres:
// `GeodSolve -i` for the distance and the bearing, and `GeodSolve -a -f`
// with an arc of 360 degrees from the first centre along that bearing for
// the whole circuit, of which the long path is what the short one leaves.
struct PathCase {
    const char* from;
    const char* to;
    double distance_m, bearing_deg, long_path_m, long_path_bearing_deg;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.from << " to " << c.to;
}

class GeodesicBetweenCentres : public ::testing::TestWithParam<PathCase> {};

TEST_P(GeodesicBetweenCentres, AgreesWithGeodSolveToAMetre) {
    if (!geodesic_available())
        GTEST_SKIP() << "built without GeographicLib";
    const PathCase& c = GetParam();
    MaidenheadCell from;
    MaidenheadCell to;
    ASSERT_EQ(decode_maidenhead(c.from, from), MaidenheadFault::none);
    ASSERT_EQ(decode_maidenhead(c.to, to), MaidenheadFault::none);
    GeodesicPath path;
    ASSERT_TRUE(solve_geodesic(maidenhead_centre(from), maidenhead_centre(to), path));
    EXPECT_NEAR(path.distance_km * 1000, c.distance_m, 1.0);
    EXPECT_NEAR(path.bearing_deg, c.bearing_deg, 0.01);
    EXPECT_NEAR(path.long_path_km * 1000, c.long_path_m, 1.0);
    EXPECT_NEAR(path.long_path_bearing_deg, c.long_path_bearing_deg, 0.01);
    for (const double b : {path.bearing_deg, path.long_path_bearing_deg}) {
        EXPECT_GE(b, 0.0);
        EXPECT_LT(b, 360.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, GeodesicBetweenCentres,
    ::testing::Values(
        PathCase{"FN31pr", "JN45ab", 6268894.466, 57.003424, 33712578.685, 237.003424},
        PathCase{"QF56od", "IO91wm", 16987098.216, 319.334272, 23001058.220, 139.334272},
        PathCase{"JO62qm", "JO62qn", 4636.568, 0.0, 40003226.350, 180.0},
        PathCase{"KP20le", "RE78ir", 17060703.666, 57.849006, 22935203.298, 237.849006},
        PathCase{"JJ00aa", "II99xx", 10357.732, 243.588583, 39943606.619, 63.588583}),
    [](const auto& info) { return std::string(info.param.from) + "_to_" + info.param.to; });

}  // namespace
}  // namespace wwl
