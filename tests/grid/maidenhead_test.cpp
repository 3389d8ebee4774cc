/*
 * Checks the conversion between locator text and positions in both directions. decode_maidenhead
 * turns text into a MaidenheadCell or names the faulty pair, and the centre, the bounds and the
 * sexagesimal angles are then taken from that cell, so a decode has to succeed before they are
 * read. encode_maidenhead goes back from a point to characters. Tables hold figures worked out
 * separately from the grid's arithmetic, and the round trips at the end join both directions over
 * many locators.
 */
#include "grid/maidenhead.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <string>

#include "support/names.hpp"

namespace wwl {
namespace {

// The cell's south-west corner and size in degrees, from the characters by
// the grid's arithmetic: field 20 x 10 degrees, square 2 x 1, subsquare
// 5' x 2.5', extended square 30" x 15", extended subsquare 1.25" x 0.625".
struct CornerCase {
    // Also serves as the test's name, so it has to be unique within the suite, letter case
    // included.
    const char* locator;
    // Signed degrees, with East and North positive.
    double west, south, width, height;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing parameter would be
// printed as raw bytes.
void PrintTo(const CornerCase& c, std::ostream* os) {
    *os << c.locator;
}

class MaidenheadCentre : public ::testing::TestWithParam<CornerCase> {};

TEST_P(MaidenheadCentre, IsTheMiddleOfTheCellByArithmetic) {
    const CornerCase& c = GetParam();
    MaidenheadCell cell;
    // Asserted, since the checks below read a cell that only a successful decode fills.
    ASSERT_EQ(decode_maidenhead(c.locator, cell), MaidenheadFault::none);
    const GeodeticPoint centre = maidenhead_centre(cell);
    // For FN the corner -80, 40 and the size 20 x 10 give the centre -70, 45. The tolerance covers
    // rounding in the sums that make up the expected corner.
    EXPECT_NEAR(centre.longitude_deg, c.west + c.width / 2, 1e-12) << c.locator;
    EXPECT_NEAR(centre.latitude_deg, c.south + c.height / 2, 1e-12) << c.locator;
    // Cell sizes are counted in ticks, with a separate scale for each axis. The double keeps the
    // division from being cut to a whole number.
    EXPECT_NEAR(cell.width / double{kLongitudeTicksPerDegree}, c.width, 1e-15);
    EXPECT_NEAR(cell.height / double{kLatitudeTicksPerDegree}, c.height, 1e-15);
}

constexpr double kSecond = 1.0 / 3600;

// Each pair adds index times step to the corner at -180, -90. F, 3, p, 4 are 5, 3, 15, 4 and give
// -72.716667; N, 1, r, 5 are 13, 1, 17, 5 and give 41.729167.
const CornerCase kFn31pr45 = {"FN31pr45", -180 + 20 * 5 + 2 * 3 + 15 * 5.0 / 60 + 4 * 30 * kSecond,
                              -90 + 10 * 13 + 1 * 1 + 17 * 2.5 / 60 + 5 * 15 * kSecond,
                              30 * kSecond, 15 * kSecond};
// Built on the corner above, so it has to stay below it. The letters a and b add 0 and 1 steps;
// the lower-case field shows that decoding accepts either case.
const CornerCase kFn31pr45ab = {"fn31pr45ab", kFn31pr45.west + 0 * 1.25 * kSecond,
                                kFn31pr45.south + 1 * 0.625 * kSecond, 1.25 * kSecond,
                                0.625 * kSecond};

// Besides ordinary cells the list takes the extremes: the AA cell starts at -180, -90, and the RR
// cells end at 180, 90, so their corner is that limit less one cell size.
INSTANTIATE_TEST_SUITE_P(
    Cells, MaidenheadCentre,
    ::testing::Values(
        kFn31pr45, kFn31pr45ab, CornerCase{"FN31pr", -72.75, 41 + 42.5 / 60, 5.0 / 60, 2.5 / 60},
        CornerCase{"fn31", -74, 41, 2, 1}, CornerCase{"FN", -80, 40, 20, 10},
        CornerCase{"JJ00aa00aa", 0, 0, 1.25 * kSecond, 0.625 * kSecond},
        CornerCase{"RR99XX99XX", 180 - 1.25 * kSecond, 90 - 0.625 * kSecond, 1.25 * kSecond,
                   0.625 * kSecond},
        CornerCase{"AA00AA00AA", -180, -90, 1.25 * kSecond, 0.625 * kSecond},
        CornerCase{"IO91wm48xk", -2 + 22 * 5.0 / 60 + 4 * 30 * kSecond + 23 * 1.25 * kSecond,
                   51 + 12 * 2.5 / 60 + 8 * 15 * kSecond + 10 * 0.625 * kSecond, 1.25 * kSecond,
                   0.625 * kSecond},
        CornerCase{"fn31pr45ab37", kFn31pr45ab.west + 3 * 0.125 * kSecond,
                   kFn31pr45ab.south + 7 * 0.0625 * kSecond, 0.125 * kSecond, 0.0625 * kSecond},
        CornerCase{"RR99XX99XX99", 180 - 0.125 * kSecond, 90 - 0.0625 * kSecond, 0.125 * kSecond,
                   0.0625 * kSecond}),
    [](const auto& info) { return std::string(info.param.locator); });

TEST(MaidenheadBounds, AreTheCellsEdgesAroundItsCentre) {
    MaidenheadCell cell;
    ASSERT_EQ(decode_maidenhead("FN31pr", cell), MaidenheadFault::none);
    const CellBounds b = maidenhead_bounds(cell);
    // The subsquare r is the 18th row, from 17 x 2.5 = 42.5 minutes to 45 minutes, hence 41.75 for
    // the north edge.
    EXPECT_DOUBLE_EQ(b.west_deg, -72.75);
    EXPECT_DOUBLE_EQ(b.east_deg, -72.75 + 5.0 / 60);
    EXPECT_DOUBLE_EQ(b.south_deg, 41 + 42.5 / 60);
    EXPECT_DOUBLE_EQ(b.north_deg, 41.75);
    ASSERT_EQ(decode_maidenhead("RR", cell), MaidenheadFault::none);
    const CellBounds last = maidenhead_bounds(cell);
    // Compared exactly: the eastern edge of the last field has to stay 180 and not wrap to -180.
    EXPECT_EQ(last.east_deg, 180);
    EXPECT_EQ(last.north_deg, 90);
}

TEST(MaidenheadCentreDms, IsExactInHundredThousandthsOfASecond) {
    MaidenheadCell cell;
    ASSERT_EQ(decode_maidenhead("FN31pr45ab", cell), MaidenheadFault::none);
    // From the corner 41 deg 42' 30", five steps of 15" lead to 43' 45", one of 0.625" to 45.625",
    // and half a cell more to 45.9375".
    const SexagesimalAngle lat = centre_latitude_dms(cell);
    const SexagesimalAngle lon = centre_longitude_dms(cell);
    // 41 deg 43' 45.9375" N, 72 deg 42' 59.375" W
    EXPECT_FALSE(lat.negative);
    EXPECT_EQ(lat.degrees, 41);
    EXPECT_EQ(lat.minutes, 43);
    EXPECT_EQ(lat.seconds_e5, 4593750);
    // The sign is held apart and the other parts are magnitudes. The west edge is 72 deg 43' 0" W,
    // so half a cell eastwards, 0.625", lowers the figure to 42' 59.375".
    EXPECT_TRUE(lon.negative);
    EXPECT_EQ(lon.degrees, 72);
    EXPECT_EQ(lon.minutes, 42);
    EXPECT_EQ(lon.seconds_e5, 5937500);
    // 12 characters: a latitude step is 0.03125 seconds.
    ASSERT_EQ(decode_maidenhead("FN31pr45ab00", cell), MaidenheadFault::none);
    // Half of the smallest cell is 0.03125" of latitude and 0.0625" of longitude. Five decimals
    // hold both without rounding, which is why whole numbers can be compared here.
    EXPECT_EQ(centre_latitude_dms(cell).seconds_e5, 4565625);   // 45.65625"
    EXPECT_EQ(centre_longitude_dms(cell).seconds_e5, 5993750);  // 59.9375" W
}

struct EncodeCase {
    double latitude, longitude;
    int length;
    // Compared with letter case: the field in capitals, later letters small.
    const char* locator;
    const char* how = "";  // sets apart two cases of one locator
};

void PrintTo(const EncodeCase& c, std::ostream* os) {
    *os << c.latitude << " " << c.longitude << " to " << c.length << " characters";
}

class MaidenheadEncode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(MaidenheadEncode, GivesTheCellThatHoldsThePoint) {
    const EncodeCase& c = GetParam();
    char out[kMaxMaidenheadLength];
    ASSERT_TRUE(encode_maidenhead({c.latitude, c.longitude}, c.length, out));
    // The string is built from the length asked for, so the test does not count on a terminator in
    // the buffer.
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(c.length)), c.locator);
}

// An edge in decimal form can land just below its true value. 41 deg 43' 45" is exactly five steps
// of 15" past the subsquare's edge at 42' 30", so the digit has to be 5 even if the sum comes out
// a hair short.
INSTANTIATE_TEST_SUITE_P(
    Points, MaidenheadEncode,
    ::testing::Values(
        EncodeCase{41.729167, -72.708333, 6, "FN31pr"},
        EncodeCase{41.729167, -72.708333, 10, "FN31pr55aa"},
        EncodeCase{41.729167, -72.708333, 2, "FN"}, EncodeCase{41.729167, -72.708333, 4, "FN31"},
        EncodeCase{41.729167, -72.708333, 8, "FN31pr55"}, EncodeCase{-33.87, 151.21, 6, "QF56od"},
        // An edge belongs to the cell east or north of it.
        EncodeCase{0, 0, 6, "JJ00aa"}, EncodeCase{-10, -20, 4, "II00"},
        EncodeCase{45.0, 8.0, 8, "JN45aa00"},
        // Edges in sexagesimal form, a rounding error off them.
        EncodeCase{41 + 43 / 60.0 + 45 / 3600.0, -(72 + 42 / 60.0 + 30 / 3600.0), 10, "FN31pr55aa",
                   "_edges_in_sexagesimal"},
        EncodeCase{-(33 + 52 / 60.0 + 30 / 3600.0), 151 + 12 / 60.0 + 30 / 3600.0, 10,
                   "QF56od50aa"},
        EncodeCase{0.1, -0.3, 4, "IJ90"},
        // The 180th meridian and the poles go to the last cells.
        EncodeCase{90, 180, 10, "RR99xx99xx"}, EncodeCase{-90, -180, 10, "AA00aa00aa"},
        EncodeCase{41.729167, -72.708333, 12, "FN31pr55aa00"},
        EncodeCase{90, 180, 12, "RR99xx99xx99"}, EncodeCase{0, 0, 12, "JJ00aa00aa00"}),
    [](const auto& info) { return std::string(info.param.locator) + info.param.how; });

TEST(MaidenheadEncodeRefusal, PointsOffTheGlobeAndOddLengths) {
    // Zeroed so that the last check can tell whether a refused call wrote the first character.
    char out[kMaxMaidenheadLength] = {};
    EXPECT_FALSE(encode_maidenhead({90.5, 0}, 6, out));
    EXPECT_FALSE(encode_maidenhead({0, -180.5}, 6, out));
    // NaN compares false with every limit, so a range test that only looks for values outside the
    // limits would let it through.
    EXPECT_FALSE(encode_maidenhead({std::nan(""), 0}, 6, out));
    // Lengths have to be even, from 2 to 12: 7 splits a pair, 14 is past the longest and 0 is
    // empty.
    EXPECT_FALSE(encode_maidenhead({0, 0}, 7, out));
    EXPECT_FALSE(encode_maidenhead({0, 0}, 14, out));
    EXPECT_FALSE(encode_maidenhead({0, 0}, 0, out));
    EXPECT_EQ(out[0], '\0');
}

struct FaultCase {
    const char* text;
    MaidenheadFault fault;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

// Indexed by the numeric value of MaidenheadFault, so the order has to match the enumerators. A
// new fault needs its name at the same position, or test names go wrong or the lookup runs past
// the end.
constexpr const char* kFaultNames[] = {
    "none",       "length", "field", "square", "subsquare", "extended_square", "extended_subsquare",
    "fine_square"};

class MaidenheadDecode : public ::testing::TestWithParam<FaultCase> {};

TEST_P(MaidenheadDecode, NamesThePairThatIsWrong) {
    MaidenheadCell cell;
    EXPECT_EQ(decode_maidenhead(GetParam().text, cell), GetParam().fault)
        << '"' << GetParam().text << '"';
}

// Several rows use the first character past a range: S after R, y after x, and in ASCII ':' after
// '9' and '[' after 'Z'. A fault in either character of a pair is reported for that pair, as SN
// and FS show.
INSTANTIATE_TEST_SUITE_P(
    Refused, MaidenheadDecode,
    ::testing::Values(
        FaultCase{"", MaidenheadFault::length}, FaultCase{"F", MaidenheadFault::length},
        FaultCase{"FN3", MaidenheadFault::length}, FaultCase{"FN31pr4", MaidenheadFault::length},
        FaultCase{"FN31pr45abc", MaidenheadFault::length},
        FaultCase{"FN31pr45ab1", MaidenheadFault::length},
        FaultCase{"FN31pr45ab12a", MaidenheadFault::length},
        FaultCase{"FN31pr45ab12ab", MaidenheadFault::length},
        FaultCase{"FN31pr45abx2", MaidenheadFault::fine_square},
        FaultCase{"FN31pr45ab1:", MaidenheadFault::fine_square},
        FaultCase{"SN", MaidenheadFault::field}, FaultCase{"FS", MaidenheadFault::field},
        FaultCase{"1N", MaidenheadFault::field}, FaultCase{"FNa1", MaidenheadFault::square},
        FaultCase{"FN31y0", MaidenheadFault::subsquare},
        FaultCase{"FN31p1", MaidenheadFault::subsquare},
        FaultCase{"FN31prx5", MaidenheadFault::extended_square},
        FaultCase{"FN31pr45a9", MaidenheadFault::extended_subsquare},
        FaultCase{"FN31pr45yA", MaidenheadFault::extended_subsquare},
        FaultCase{"FN31pr45[a", MaidenheadFault::extended_subsquare}),
    [](const auto& info) {
        // The texts include an empty one and characters such as ':' that GoogleTest does not allow
        // in a test name. The fault is appended to the converted text.
        return test::name_for_text(info.param.text) + "_bad_" +
               kFaultNames[static_cast<int>(info.param.fault)];
    });

// Every 8-character locator of a few fields: its centre gives it back.
TEST(MaidenheadRoundTrip, CentreOfEveryEightCharacterLocatorInAFewFields) {
    // These cover both signs of each axis, with JJ starting at 0, 0 and RA in the last column and
    // first row. Each field has 100 x 576 x 100 = 5,760,000 locators.
    const char* const fields[] = {"FN", "JJ", "RA"};
    const char* letters = "abcdefghijklmnopqrstuvwx";
    int mismatches = 0;
    for (const char* field : fields) {
        // Not terminated, so each use below passes the length 8.
        char locator[8] = {field[0], field[1]};
        for (int square = 0; square < 100; ++square) {
            // The tens give the longitude digit and the units the latitude digit: 31 becomes '3',
            // '1'.
            locator[2] = static_cast<char>('0' + square / 10);
            locator[3] = static_cast<char>('0' + square % 10);
            for (int sub = 0; sub < 576; ++sub) {
                // 576 is 24 x 24, split the same way: 377 = 15 x 24 + 17 gives p and r.
                locator[4] = letters[sub / 24];
                locator[5] = letters[sub % 24];
                for (int ext = 0; ext < 100; ++ext) {
                    locator[6] = static_cast<char>('0' + ext / 10);
                    locator[7] = static_cast<char>('0' + ext % 10);
                    MaidenheadCell cell;
                    char back[kMaxMaidenheadLength];
                    // The order of the conditions matters: the centre is taken only from a decoded
                    // cell, and the buffer is read only after it was written.
                    if (decode_maidenhead(std::string_view(locator, 8), cell) !=
                            MaidenheadFault::none ||
                        !encode_maidenhead(maidenhead_centre(cell), 8, back) ||
                        std::string_view(back, 8) != std::string_view(locator, 8)) {
                        // Counts each mismatch but names just the first four, so that a general
                        // fault does not flood the log.
                        if (++mismatches < 5)
                            ADD_FAILURE() << std::string(locator, 8);
                    }
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Random 12-character locators all over the globe: the centre of each
// gives it back at 12 characters, and every shorter cut of it too.
TEST(MaidenheadRoundTrip, CentresOfRandomTwelveCharacterLocators) {
    // A fixed seed repeats the same locators from run to run with one standard library; the
    // distribution's results may differ between libraries.
    std::mt19937 random(20);
    const auto pick = [&random](int count) {
        // Both limits of the distribution are inclusive, hence count - 1.
        return std::uniform_int_distribution<int>(0, count - 1)(random);
    };
    int mismatches = 0;
    for (int i = 0; i < 100000; ++i) {
        // A braced list is evaluated from left to right, so the draws fall to the characters in a
        // fixed order.
        const char locator[12] = {
            static_cast<char>('A' + pick(18)), static_cast<char>('A' + pick(18)),
            static_cast<char>('0' + pick(10)), static_cast<char>('0' + pick(10)),
            static_cast<char>('a' + pick(24)), static_cast<char>('a' + pick(24)),
            static_cast<char>('0' + pick(10)), static_cast<char>('0' + pick(10)),
            static_cast<char>('a' + pick(24)), static_cast<char>('a' + pick(24)),
            static_cast<char>('0' + pick(10)), static_cast<char>('0' + pick(10))};
        MaidenheadCell cell;
        char back[kMaxMaidenheadLength];
        const std::string_view text(locator, 12);
        // The smallest cell is 2 ticks each way, so its centre falls on a whole tick.
        bool same = decode_maidenhead(text, cell) == MaidenheadFault::none && cell.width == 2 &&
                    cell.height == 2;
        // The centre lies inside each larger cell around it, so encoding at a shorter length has
        // to give the text's own prefix. Testing same first skips undecoded cells and stops at the
        // first bad length.
        for (int length = 2; same && length <= 12; length += 2)
            same = encode_maidenhead(maidenhead_centre(cell), length, back) &&
                   std::string_view(back, static_cast<std::size_t>(length)) ==
                       text.substr(0, static_cast<std::size_t>(length));
        if (!same && ++mismatches < 5)
            ADD_FAILURE() << std::string(text);
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace wwl
