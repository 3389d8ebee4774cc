#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "grid/convert.hpp"
#include "grid/locator_to_centre.hpp"
#include "grid/maidenhead.hpp"
#include "support/names.hpp"

namespace wwl {
namespace {

using test::convert_locator;
using test::within_float_rounding;

// The float nearest to n / 3600, found by comparing exact distances: a float
// times 3600 is exact in double, and so is its difference from n.
float nearest_float_to_seconds(int n) {
    const float guess = static_cast<float>(n / 3600.0);
    float best = guess;
    for (float candidate : {std::nextafter(guess, -INFINITY), std::nextafter(guess, INFINITY)}) {
        if (std::fabs(candidate * 3600.0 - n) < std::fabs(best * 3600.0 - n))
            best = candidate;
    }
    return best;
}

std::string locator_of(char field_lon, char field_lat, char sub_lon, char sub_lat) {
    return std::string{field_lon, field_lat, '5', '5', sub_lon, sub_lat};
}

// Every subsquare offset, in both hemispheres of both axes, is the float
// nearest to the distance of the subsquare's centre from the edge the step
// measures from. Letters run from A at the west and south edge to X at the
// east and north edge.
TEST(SubsquareOffsetTest, EveryOffsetIsRoundedOnceFromItsExactValue) {
    for (int i = 0; i < 24; ++i) {
        const char letter = static_cast<char>('A' + i);
        test::Conversion p;
        // West of the square's east edge, 2 degrees wide.
        convert_locator(p, locator_of('A', 'A', letter, letter));
        EXPECT_EQ(p.terms.lon_subsquare_deg, nearest_float_to_seconds(7050 - 300 * i))
            << "west " << letter;
        EXPECT_EQ(p.terms.lat_subsquare_deg, nearest_float_to_seconds(-3525 + 150 * i))
            << "south " << letter;
        convert_locator(p, locator_of('R', 'R', letter, letter));
        EXPECT_EQ(p.terms.lon_subsquare_deg, nearest_float_to_seconds(-150 - 300 * i))
            << "east " << letter;
        EXPECT_EQ(p.terms.lat_subsquare_deg, nearest_float_to_seconds(75 + 150 * i))
            << "north " << letter;
    }
}

// 2 + 1.95833337 lies halfway between two floats; the tie goes to the even
// one, 3.95833349, not to 3.95833325, the float nearest to the exact centre.
TEST(CentreTest, SumIsRoundedOnceFromTheStoredOffset) {
    test::Conversion p;
    convert_locator(p, "IJ80AA");
    EXPECT_EQ(std::bit_cast<std::uint32_t>(p.terms.lon_subsquare_deg), 0x3FFAAAABu);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(p.coordinates.longitude_deg), 0x407D5556u);
    EXPECT_EQ(p.coordinates.latitude_deg, nearest_float_to_seconds(75));
}

struct CentreCase {
    const char* locator;
    double latitude;
    double longitude;
};

class CentreOfLocatorTest : public ::testing::TestWithParam<CentreCase> {};

TEST_P(CentreOfLocatorTest, CentreOfTheCellTheLocatorNames) {
    const CentreCase& c = GetParam();
    test::Conversion p;
    convert_locator(p, c.locator);
    EXPECT_TRUE(within_float_rounding(p.coordinates.latitude_deg, c.latitude))
        << p.coordinates.latitude_deg;
    EXPECT_TRUE(within_float_rounding(p.coordinates.longitude_deg, c.longitude))
        << p.coordinates.longitude_deg;
}

// Two characters name a field of 20 by 10 degrees, four a square of 2 by 1;
// twelve a cell of 0.125 by 0.0625 seconds, here the corner cells of the
// grid and the four cells at 0 North, 0 East, and one inside JN45ab37cx
// (from 8 1 32.5 East and 45 4 29.375 North).
INSTANTIATE_TEST_SUITE_P(
    Centres, CentreOfLocatorTest,
    ::testing::Values(CentreCase{"JJ00AA", 75 / 3600.0, -150 / 3600.0},
                      CentreCase{"II99XX", -75 / 3600.0, 150 / 3600.0},
                      CentreCase{"AA00AA", -80 - 9 - 3525 / 3600.0, 160 + 18 + 7050 / 3600.0},
                      CentreCase{"RR99XX", 89 + 3525 / 3600.0, -179 - 3450 / 3600.0},
                      CentreCase{"JJ00MM", 1875 / 3600.0, -150 / 3600.0 - 1},
                      CentreCase{"II00DD", -9 - 3075 / 3600.0, 18 + 2550 / 3600.0 + 1},
                      CentreCase{"KM", 35, -30}, CentreCase{"KM72", 32.5, -35},
                      CentreCase{"AA", -85, 170}, CentreCase{"RR", 85, -170},
                      CentreCase{"II", -5, 10}, CentreCase{"JJ", 5, -10},
                      CentreCase{"AA00", -89.5, 179}, CentreCase{"RR99", 89.5, -179},
                      CentreCase{"FN31", 41.5, 73}, CentreCase{"fn31", 41.5, 73},
                      CentreCase{"AA00AA00AA00", -90 + 0.03125 / 3600, 180 - 0.0625 / 3600},
                      CentreCase{"rr99xx99xx99", 90 - 0.03125 / 3600, -180 + 0.0625 / 3600},
                      CentreCase{"JJ00AA00AA00", 0.03125 / 3600, -0.0625 / 3600},
                      CentreCase{"II99XX99XX99", -0.03125 / 3600, 0.0625 / 3600},
                      CentreCase{"JN45ab37cx90", 45 + 269.40625 / 3600, -(8 + 93.6875 / 3600)}),
    [](const auto& info) { return test::name_for_text(info.param.locator); });

TEST(CentreTest, SmallLettersGiveTheCentreOfTheirCapitals) {
    test::Conversion capitals;
    convert_locator(capitals, "JN45AB");
    for (const char* locator : {"jn45ab", "JN45ab", "jN45aB"}) {
        test::Conversion p;
        convert_locator(p, locator);
        EXPECT_EQ(p.coordinates.latitude_deg, capitals.coordinates.latitude_deg) << locator;
        EXPECT_EQ(p.coordinates.longitude_deg, capitals.coordinates.longitude_deg) << locator;
    }
}

// The terms live for the whole run and both longitude steps share the
// subsquare term: a pass must not show anything of the pass before it.
TEST(CentreTest, NoPassKeepsATermOfTheOneBefore) {
    struct Pass {
        const char* locator;
        double latitude, longitude;
    };
    const Pass passes[] = {{"AA00AA", -89.979166666666667, 179.958333333333333},
                           {"KM", 35, -30},
                           {"II99XX", -75 / 3600.0, 150 / 3600.0},
                           {"JJ00", 0.5, -1}};
    test::Conversion p;
    for (const Pass& pass : passes) {
        convert_locator(p, pass.locator);
        EXPECT_TRUE(within_float_rounding(p.coordinates.latitude_deg, pass.latitude))
            << pass.locator;
        EXPECT_TRUE(within_float_rounding(p.coordinates.longitude_deg, pass.longitude))
            << pass.locator;
    }
}

}  // namespace
}  // namespace wwl

namespace wwl {
namespace {

// The cell an 8- or 10-character locator names, from the cell arithmetic
// alone, in degrees East and North: fields of 20 by 10 degrees from 180 West
// and the South Pole, squares of 2 by 1, subsquares of 5 by 2.5 minutes, a
// tenth of that each way for characters 7 and 8 (30 by 15 seconds) and a 24th
// of that for 9 and 10 (1.25 by 0.625 seconds).
struct Cell {
    double west, south, width, height;
};

Cell cell_of(const std::string& l) {
    const auto place = [&](std::size_t i) {
        const char ch = l[i];
        return ch >= '0' && ch <= '9' ? ch - '0' : (ch & ~0x20) - 'A';
    };
    Cell c{-180.0 + 20 * place(0) + 2 * place(2) + 5.0 / 60 * place(4),
           -90.0 + 10 * place(1) + place(3) + 2.5 / 60 * place(5), 5.0 / 60, 2.5 / 60};
    for (std::size_t pair = 6; pair < l.size(); pair += 2) {
        const int parts = pair == 6 ? 10 : 24;
        c.width /= parts;
        c.height /= parts;
        c.west += c.width * place(pair);
        c.south += c.height * place(pair + 1);
    }
    return c;
}

// Every cell of characters 7 and 8 in a few subsquares, every cell of 9 and 10
// in a few of those, on both sides of both axes: the centre shown is the
// centre of the cell (longitude positive West), and the cell is the size it
// should be.
TEST(FinerCellTest, CentreOfEveryCellFromTheCellArithmetic) {
    const char* subsquares[] = {"JN45ab", "AA00AA", "RR99XX", "II99xx",
                                "JJ00AA", "FN31PR", "KM72LM"};
    int checked = 0;
    for (const char* subsquare : subsquares) {
        for (int e = 0; e < 100; ++e) {
            std::string l = std::string(subsquare) + char('0' + e / 10) + char('0' + e % 10);
            for (int f = -1; f < 24 * 24; f += (e % 11 == 0 ? 1 : 24 * 24)) {
                std::string locator = l;
                if (f >= 0)
                    locator += {char('A' + f / 24), char((f % 2 ? 'a' : 'A') + f % 24)};
                SCOPED_TRACE(locator);
                ASSERT_EQ(check_locator(locator), LocatorFault::none);
                test::Conversion p;
                test::convert_locator(p, locator);
                const Cell c = cell_of(locator);
                EXPECT_TRUE(test::within_float_rounding(p.coordinates.longitude_deg,
                                                        -(c.west + c.width / 2)))
                    << p.coordinates.longitude_deg;
                EXPECT_TRUE(
                    test::within_float_rounding(p.coordinates.latitude_deg, c.south + c.height / 2))
                    << p.coordinates.latitude_deg;
                const double seconds = f >= 0 ? 1.25 : 30;
                EXPECT_DOUBLE_EQ(c.width * 3600, seconds);
                EXPECT_DOUBLE_EQ(c.height * 3600, seconds / 2);
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 7 * 100);
}

// The whole conversion shows such a centre to the nearest second. JN45ab37
// is the cell from 8 1 30 to 8 2 0 East and from 45 4 15 to 45 4 30 North:
// its centre, 8 1 45 East, is a whole second; 45 4 22.5 North is half-way
// between two, and single precision holds it just off the half.
TEST(FinerCellTest, DegreesMinutesAndSecondsOfAFinerCell) {
    ASSERT_EQ(check_locator("JN45ab37"), LocatorFault::none);
    test::Conversion c;
    test::convert_locator(c, "JN45ab37");
    EXPECT_TRUE(test::within_float_rounding(c.coordinates.latitude_deg, 45 + 262.5 / 3600));
    EXPECT_TRUE(test::within_float_rounding(c.coordinates.longitude_deg, -(8 + 105.0 / 3600)));
    const DmsParts longitude = split_dms(c.coordinates.longitude_deg);
    const DmsParts latitude = split_dms(c.coordinates.latitude_deg);
    EXPECT_EQ(longitude.degrees, -8);
    EXPECT_EQ(longitude.minutes, -1);
    EXPECT_EQ(longitude.seconds, -45);
    EXPECT_EQ(latitude.degrees, 45);
    EXPECT_EQ(latitude.minutes, 4);
    EXPECT_TRUE(latitude.seconds == 22 || latitude.seconds == 23) << latitude.seconds;
}

// Every cell of characters 11 and 12 in 10-character cells on both sides of
// both axes and at the corners of the grid: the dialog's centre, in single
// precision, is the centre the command line works out in ticks of the grid
// (longitude positive East there).
TEST(FinerCellTest, TwelveCharactersGiveTheCommandLineCentre) {
    const char* parents[] = {"JN45ab37cx", "AA00AA00AA", "RR99XX99XX", "II99xx99xx",
                             "JJ00AA00AA", "FN31pr45kl", "qf56OD08wb", "KM72lm50mm"};
    for (const char* parent : parents) {
        for (int e = 0; e < 100; ++e) {
            const std::string locator =
                std::string(parent) + char('0' + e / 10) + char('0' + e % 10);
            SCOPED_TRACE(locator);
            ASSERT_EQ(check_locator(locator), LocatorFault::none);
            MaidenheadCell cell;
            ASSERT_EQ(decode_maidenhead(locator, cell), MaidenheadFault::none);
            const GeodeticPoint centre = maidenhead_centre(cell);
            test::Conversion p;
            test::convert_locator(p, locator);
            EXPECT_TRUE(
                test::within_float_rounding(p.coordinates.latitude_deg, centre.latitude_deg))
                << p.coordinates.latitude_deg;
            EXPECT_TRUE(
                test::within_float_rounding(p.coordinates.longitude_deg, -centre.longitude_deg))
                << p.coordinates.longitude_deg;
        }
    }
}

}  // namespace
}  // namespace wwl
