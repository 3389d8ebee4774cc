// Positions whose characters are worked out by hand: the hemispheres at 0,
// the poles and the antimeridian, boundaries, fractions and mixed inputs.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "grid/pass.hpp"

namespace wwl {
namespace {

using locator_test::TypedAngle;

// Zero typed without a sign on all three parts. Given for both axes it yields JJ00AA, so as the
// fixed axis it adds only J, 0 and A.
const TypedAngle kZero{"0", "0", "0"};

TEST(ToLocatorExamples, WholePositions) {
    struct Case {
        // Latitude comes first, as in the arguments of locator_for, although the locator itself
        // starts with the longitude letter.
        TypedAngle lat, lon;
        const char* locator;
    };
    // A typed longitude is positive to the West. For the first row 180 - 72.7275 = 107.2725
    // degrees: 5 fields of 20 (F), 3 squares of 2, then 1.2725 degrees or 76.35 minutes, which is
    // 15 steps of 5 (P).
    const Case cases[] = {
        {{"41", "42", "50"}, {"72", "43", "39"}, "FN31PR"},
        {kZero, kZero, "JJ00AA"},  // on the equator and the meridian: East and North
        {{"-0", "-0", "-0"}, {"-0", "-0", "-0"}, "JJ00AA"},
        {{"90", "0", "0"}, {"180", "0", "0"}, "AR09AX"},
        {{"-90", "0", "0"}, {"-180", "0", "0"}, "RA90XA"},
    };
    // One pass serves all rows, so each row also runs on whatever the row before it left there.
    locator_test::Pass p;
    for (const Case& c : cases) {
        EXPECT_EQ(locator_test::locator_for(p, c.lat, c.lon), c.locator) << c.locator;
    }
}

// One axis at a time: its field letter, square digit and subsquare letter.
struct AxisCase {
    TypedAngle typed;
    // Three characters in the order field, square, subsquare, such as N5A.
    const char* characters;
    // Printed when the row fails; empty where the row has no rule of its own to name.
    const char* why;
};

enum class Axis { latitude, longitude };

// The characters of one axis when the other one is at 0.
std::string characters_of(Axis axis, const TypedAngle& typed) {
    // A fresh pass for each call keeps the cases independent of their order.
    locator_test::Pass p;
    if (axis == Axis::latitude) {
        const std::string locator = locator_test::locator_for(p, typed, kZero);
        // Latitude holds the odd indexes: 45 North gives JN05AA, of which N, 5 and A remain. The
        // indexing is unchecked and relies on a locator of six characters.
        return {locator[1], locator[3], locator[5]};
    }
    const std::string locator = locator_test::locator_for(p, kZero, typed);
    return {locator[0], locator[2], locator[4]};
}

// The expectation sits in this shared helper, so a failure points here and not at the row; the
// typed parts and the reason in the message identify it.
void expect_characters(Axis axis, std::span<const AxisCase> cases) {
    for (const AxisCase& c : cases) {
        EXPECT_EQ(characters_of(axis, c.typed), c.characters)
            << c.typed[0] << " " << c.typed[1] << " " << c.typed[2] << ": " << c.why;
    }
}

TEST(ToLocatorExamples, Latitude) {
    // South mirrors North, so a cell edge goes to the cell farther from the equator. Counted from
    // the South Pole, -45 is 45, yet the result is E4X, the cell below that edge, and not E5A.
    const AxisCase cases[] = {
        {{"45", "0", "0"}, "N5A", "a whole North degree starts its square"},
        {{"-45", "0", "0"}, "E4X", "a whole South degree ends its square"},
        {{"90", "0", "0"}, "R9X", "the North Pole is in the outermost subsquare"},
        {{"-90", "0", "0"}, "A0A", "the South Pole is in the outermost subsquare"},
        {{"45.5", "0", "0"}, "N5M", "fractional degrees count"},
        {{"45", "59", "59.99999"}, "N5X", "the rest stays below a whole degree"},
        {{"89", "59", "59.999"}, "R9X", ""},
        {{"45", "57", "29.9999"}, "N5W", "the rest is not rounded onto the next boundary"},
        {{"10", "0", "0"}, "K0A", "a multiple of 10 belongs to the field farther from 0"},
        {{"-10", "0", "0"}, "H9X", "a multiple of 10 belongs to the field farther from 0"},
        {{"1", "0", "0"}, "J1A", ""},
        {{"-1", "0", "0"}, "I8X", ""},
        {{"0", "30", "0"}, "J0M", "at 0 degrees the rest tells the side"},
        {{"-0", "-30", "0"}, "I9L", "at 0 degrees the rest tells the side"},
        {{"0", "0", "1"}, "J0A", ""},
        {{"0", "0", "-1"}, "I9X", ""},
        {{"45", "30", "0"}, "N5M", ""},
        {{"45", "2", "30"}, "N5B", "a multiple of 2.5 minutes belongs to the farther subsquare"},
        {{"-45", "-2", "-30"}, "E4W", "a multiple of 2.5 minutes belongs to the farther subsquare"},
        {{"-45", "-30", "0"}, "E4L", ""},
    };
    expect_characters(Axis::latitude, cases);
}

TEST(ToLocatorExamples, Longitude) {
    // Negative is East here. For -11, 180 + 11 = 191 degrees leaves 11 after 9 fields (J), then 1
    // degree after 5 squares, which is 12 steps of 5 minutes (M).
    const AxisCase cases[] = {
        {{"-10", "0", "0"}, "J5A", "a whole East degree starts its subsquare row"},
        {{"-11", "0", "0"}, "J5M", "an odd East degree is the eastern half of its square"},
        {{"10", "0", "0"}, "I4X", "a whole West degree ends its square"},
        {{"11", "0", "0"}, "I4L", "an odd West degree is the western half of its square"},
        {{"180", "0", "0"}, "A0A", "the antimeridian West is in the outermost subsquare"},
        {{"-180", "0", "0"}, "R9X", "the antimeridian East is in the outermost subsquare"},
        {{"20", "0", "0"}, "H9X", "a multiple of 20 belongs to the field farther from 0"},
        {{"-20", "0", "0"}, "K0A", "a multiple of 20 belongs to the field farther from 0"},
        {{"-9", "-15", "0"}, "J4P", ""},
        {{"-9", "-5", "0"}, "J4N", "a multiple of 5 minutes belongs to the farther subsquare"},
        {{"9", "5", "0"}, "I5K", ""},
        {{"9", "59", "59"}, "I5A", ""},
        {{"72", "43", "39"}, "F3P", ""},
        {{"-9.5", "-15", "0"}, "J4V", "fractional degrees count"},
        {{"0", "30", "0"}, "I9R", "at 0 degrees the rest tells the side"},
        {{"0", "-30", "0"}, "J0G", "at 0 degrees the rest tells the side"},
        {{"-0", "-0", "-1"}, "J0A", ""},
        {{"0", "0", "1"}, "I9X", ""},
        {{"179", "59", "59.99"}, "A0A", ""},
    };
    expect_characters(Axis::longitude, cases);
}

TEST(ToLocatorExamples, NoCharacterOfAnEarlierPassIsLeft) {
    locator_test::Pass p;
    // Asserted, because the next check says little unless these six characters were really written
    // first.
    ASSERT_EQ(locator_test::locator_for(p, {"41", "42", "50"}, {"72", "43", "39"}), "FN31PR");
    // JJ00AA differs from FN31PR in all six places, and II99RL from JJ00AA, so any character left
    // over would show.
    EXPECT_EQ(locator_test::locator_for(p, kZero, kZero), "JJ00AA");
    EXPECT_EQ(locator_test::locator_for(p, {"-0.5", "0", "0"}, {"0.5", "0", "0"}), "II99RL");
}

// The square digits leave the quotient of the whole longitude degrees in
// both values of their scratch, the fraction of the degrees dropped first.
TEST(ToLocatorExamples, SquareDigitScratchHoldsTheWholeDegreesOverTwenty) {
    locator_test::Pass p;
    // Only the scratch matters here, so the returned locator is dropped. The latitude typed is 0,
    // so 2.25 in latitude_deg can come only from the longitude: 45 / 20, which a float holds
    // exactly.
    locator_test::locator_for(p, kZero, {"45", "0", "0"});
    EXPECT_EQ(p.coordinates.longitude_deg, 2.25f);
    EXPECT_EQ(p.coordinates.latitude_deg, 2.25f);
    // With the fraction kept the quotient would be 2.275; the sign does not reach the scratch
    // either.
    locator_test::locator_for(p, kZero, {"-45.5", "0", "0"});
    EXPECT_EQ(p.coordinates.longitude_deg, 2.25f);
    EXPECT_EQ(p.coordinates.latitude_deg, 2.25f);
}

}  // namespace
}  // namespace wwl
