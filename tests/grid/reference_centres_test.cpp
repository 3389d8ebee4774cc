// Every reference locator of tests/data/to_coordinates.csv through the grid
// core alone: its centre and the degrees, minutes and seconds shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "grid/convert.hpp"
#include "grid/locator_to_centre.hpp"

namespace wwl {
namespace {

struct ReferenceCentre {
    std::string locator;
    double latitude = 0, longitude = 0;
    float lat_dms[3] = {}, lon_dms[3] = {};
};

std::vector<ReferenceCentre> read_reference_centres() {
    std::ifstream file(std::string(WWLOCATOR_TEST_DATA) + "/to_coordinates.csv");
    std::vector<ReferenceCentre> cases;
    std::string line;
    std::getline(file, line);  // the heading
    while (std::getline(file, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        ReferenceCentre c;
        fields >> c.locator >> c.latitude >> c.longitude >> c.lat_dms[0] >> c.lat_dms[1] >>
            c.lat_dms[2] >> c.lon_dms[0] >> c.lon_dms[1] >> c.lon_dms[2];
        if (fields)
            cases.push_back(c);
    }
    return cases;
}

TEST(ReferenceCentreTest, EveryCaseThroughTheCore) {
    const std::vector<ReferenceCentre> cases = read_reference_centres();
    ASSERT_GT(cases.size(), 1000u);
    for (const ReferenceCentre& c : cases) {
        SCOPED_TRACE(c.locator);
        ASSERT_EQ(check_locator(c.locator), LocatorFault::none);
        test::Conversion p;
        test::convert_locator(p, c.locator);
        EXPECT_TRUE(test::within_float_rounding(p.coordinates.latitude_deg, c.latitude));
        EXPECT_TRUE(test::within_float_rounding(p.coordinates.longitude_deg, c.longitude));
        const DmsParts lat = split_dms(p.coordinates.latitude_deg);
        const DmsParts lon = split_dms(p.coordinates.longitude_deg);
        EXPECT_EQ((std::vector<float>{lat.degrees, lat.minutes, lat.seconds}),
                  (std::vector<float>(c.lat_dms, c.lat_dms + 3)));
        EXPECT_EQ((std::vector<float>{lon.degrees, lon.minutes, lon.seconds}),
                  (std::vector<float>(c.lon_dms, c.lon_dms + 3)));
    }
}

}  // namespace
}  // namespace wwl
