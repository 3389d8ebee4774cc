/*
 * Checks how the text of a locator is judged and how it is turned into numbers, without looking at
 * the centre worked out from them. Tables of texts go straight to check_locator, which must answer
 * with the exact fault, or none. The decoding tests run test::convert_locator instead and read the
 * decoded part of its result. That path does not call check_locator, so decoding can also be
 * tested on text that the check would refuse. The two halves share no state, and each case decodes
 * into a fresh Conversion.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "grid/convert.hpp"
#include "grid/locator_to_centre.hpp"
#include "support/names.hpp"

namespace wwl {
namespace {

class CheckLocatorTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CheckLocatorTest, AcceptsTwoToTwelveCharactersInEitherCase) {
    EXPECT_EQ(check_locator(GetParam()), LocatorFault::none) << GetParam();
}

// GoogleTest needs parameter names that are unique, not empty and made of letters, digits and
// underscores, so the texts pass through name_for_text. KM and km are separate rows and need
// separate names.
INSTANTIATE_TEST_SUITE_P(Accepted, CheckLocatorTest,
                         ::testing::Values("KM", "km", "AA", "RR", "rr", "FN31", "fn31", "JN45AB",
                                           "jn45ab", "JN45ab", "AA00AA", "RR99XX", "rr99xx",
                                           "JJ00AA00", "JN45ab12", "RR99XX99", "jn45ab12cx",
                                           "JN45AB12CX", "AA00AA00AA", "RR99XX99XX", "JN45ab12cx90",
                                           "aa00aa00aa00", "RR99XX99XX99"),
                         [](const auto& info) { return test::name_for_text(info.param); });

// One refused text with the one fault it must give; a refusal for the other reason fails the test.
struct RefusalCase {
    const char* text;
    LocatorFault fault;
};

class RefuseLocatorTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefuseLocatorTest, RefusesWithItsFault) {
    const RefusalCase& c = GetParam();
    // The quotes in the message make an empty text, or a space at either end, visible.
    EXPECT_EQ(check_locator(c.text), c.fault) << '"' << c.text << '"';
}

constexpr LocatorFault kLength = LocatorFault::length;
constexpr LocatorFault kCharacter = LocatorFault::character;

// Length is judged before characters: JJ00AAXYZ has letters where digits belong, yet its 9
// characters give the length fault. The wrong characters sit at the edges of the ranges: S follows
// R, the last field letter, and Y follows X, the last subsquare letter. In ASCII, @ and [ stand
// just outside A to Z, { just after z, and / and : just outside 0 to 9.
INSTANTIATE_TEST_SUITE_P(
    Refused, RefuseLocatorTest,
    ::testing::Values(
        // 0, 1, 3, 5, 7, 9, 11, 13 and 14 characters
        RefusalCase{"", kLength}, RefusalCase{"J", kLength}, RefusalCase{"JN4", kLength},
        RefusalCase{"JN45A", kLength}, RefusalCase{"JJ00AA1", kLength},
        RefusalCase{"JJ00AAXYZ", kLength}, RefusalCase{"JJ00AA12AAX", kLength},
        RefusalCase{"JJ00AA12AA123", kLength}, RefusalCase{"JJ00AA12AA12AA", kLength},
        // a wrong character in pair 1-2, 3-4 or 5-6
        RefusalCase{"JJ 5LL", kCharacter}, RefusalCase{" J00AA", kCharacter},
        RefusalCase{"JJ00A ", kCharacter}, RefusalCase{"SS00AA", kCharacter},
        RefusalCase{"JS00AA", kCharacter}, RefusalCase{"SJ", kCharacter},
        RefusalCase{"ZZ", kCharacter}, RefusalCase{"JJ00YY", kCharacter},
        RefusalCase{"JJ00AY", kCharacter}, RefusalCase{"JJ00ZA", kCharacter},
        RefusalCase{"1J00AA", kCharacter}, RefusalCase{"J100AA", kCharacter},
        RefusalCase{"JJA0AA", kCharacter}, RefusalCase{"JJ0AAA", kCharacter},
        RefusalCase{"JJ00A1", kCharacter}, RefusalCase{"JJ00[A", kCharacter},
        RefusalCase{"@J", kCharacter}, RefusalCase{"J{", kCharacter},
        RefusalCase{"JJ/0", kCharacter}, RefusalCase{"JJ0:", kCharacter},
        RefusalCase{"jj00yy", kCharacter},
        // a wrong character in pair 7-8, 9-10 or 11-12
        RefusalCase{"JJ00AA12A", kLength}, RefusalCase{"JJ00AA 9", kCharacter},
        RefusalCase{"JJ00AA1A", kCharacter}, RefusalCase{"JJ00AAA1", kCharacter},
        RefusalCase{"JJ00AA/0", kCharacter}, RefusalCase{"JJ00AA12YA", kCharacter},
        RefusalCase{"JJ00AA12AY", kCharacter}, RefusalCase{"JJ00AA121A", kCharacter},
        RefusalCase{"JJ00AA12A ", kCharacter}, RefusalCase{"JJ00AA12[A", kCharacter},
        RefusalCase{"JJ00AA12AAXY", kCharacter}, RefusalCase{"JJ00AA12AA1x", kCharacter},
        RefusalCase{"JJ00AA12AAA1", kCharacter}, RefusalCase{"JJ00AA12AA 1", kCharacter},
        RefusalCase{"JJ00AA12AA1:", kCharacter}, RefusalCase{"JJ00AA12YA12", kCharacter}),
    [](const auto& info) { return test::name_for_text(info.param.text); });

struct DecodeCase {
    const char* locator;
    // In the order of the characters, so longitude and latitude alternate: field codes, square
    // digits, subsquare codes.
    std::array<float, 6> codes;
    // The number of characters decoded, not the number given: the row with 15 characters expects
    // 12.
    int length;
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// Exact comparison of floats is sound here, since codes and digits are small whole numbers. In
// Fn31pR, F is letter 5 counted from A as 0, which gives 2 * 5 + 1 = 11, and R is letter 17, which
// gives 35.
TEST_P(DecodeTest, LetterCodesAndDigitsOfTheFirstSixCharacters) {
    const DecodeCase& c = GetParam();
    test::Conversion p;
    test::convert_locator(p, c.locator);
    const DecodedLocator& s = p.decoded;
    EXPECT_EQ(
        (std::array<float, 6>{s.lon_field_code, s.lat_field_code, s.lon_square_digit,
                              s.lat_square_digit, s.lon_subsquare_code, s.lat_subsquare_code}),
        c.codes);
    EXPECT_EQ(s.locator_length, c.length);
}

// A small letter gets the code of its capital; missing characters read as
// the code of A and the digit 0, which the steps then do not use.
INSTANTIATE_TEST_SUITE_P(Codes, DecodeTest,
                         ::testing::Values(DecodeCase{"JJ00AA", {19, 19, 0, 0, 1, 1}, 6},
                                           DecodeCase{"RR99XX", {35, 35, 9, 9, 47, 47}, 6},
                                           DecodeCase{"jj55ll", {19, 19, 5, 5, 23, 23}, 6},
                                           DecodeCase{"Fn31pR", {11, 27, 3, 1, 31, 35}, 6},
                                           DecodeCase{"KM72", {21, 25, 7, 2, 1, 1}, 4},
                                           DecodeCase{"km", {21, 25, 0, 0, 1, 1}, 2},
                                           DecodeCase{"JJ00AA00AA00XYZ", {19, 19, 0, 0, 1, 1}, 12}),
                         [](const auto& info) { return test::name_for_text(info.param.locator); });

// Characters 7 to 12: two digits, two letters, two digits, small letters
// counting as their capitals; missing ones read as 0 and the code of A.
TEST(DecodeTest, DigitsAndLettersOfCharactersSevenToTwelve) {
    struct Case {
        const char* locator;
        std::array<float, 6> values;
        int length;
    };
    // The two characters of a pair mostly differ, so exchanging longitude and latitude would show:
    // in 37cx the digits are 3 and 7, c gives 5 and x gives 47.
    const Case cases[] = {
        {"JN45AB37", {3, 7, 1, 1, 0, 0}, 8},       {"JN45AB37cx", {3, 7, 5, 47, 0, 0}, 10},
        {"JN45AB90XA", {9, 0, 47, 1, 0, 0}, 10},   {"JN45AB37cx48", {3, 7, 5, 47, 4, 8}, 12},
        {"JN45AB90XA09", {9, 0, 47, 1, 0, 9}, 12}, {"JN45AB", {0, 0, 1, 1, 0, 0}, 6}};
    for (const Case& c : cases) {
        // A new Conversion for each row keeps the last one, which has only six characters, from
        // passing or failing on values left by the longer rows.
        test::Conversion p;
        test::convert_locator(p, c.locator);
        const DecodedLocator& s = p.decoded;
        EXPECT_EQ(
            (std::array<float, 6>{s.lon_extended_square_digit, s.lat_extended_square_digit,
                                  s.lon_extended_subsquare_code, s.lat_extended_subsquare_code,
                                  s.lon_fine_square_digit, s.lat_fine_square_digit}),
            c.values)
            << c.locator;
        EXPECT_EQ(s.locator_length, c.length) << c.locator;
    }
}

TEST(DecodeLettersTest, EveryLetterInEitherCaseGetsTheCodeOfItsCapital) {
    // Runs to Z, past the R and X where check_locator stops, because decoding itself sets no upper
    // limit on letters: Z gives 2 * 25 + 1 = 51.
    for (int k = 0; k < 26; ++k) {
        for (char letter : {static_cast<char>('A' + k), static_cast<char>('a' + k)}) {
            test::Conversion p;
            test::convert_locator(p, std::string{letter, letter, '0', '9', letter, letter});
            const DecodedLocator& s = p.decoded;
            const float code = static_cast<float>(2 * k + 1);
            EXPECT_EQ((std::array<float, 4>{s.lon_field_code, s.lat_field_code,
                                            s.lon_subsquare_code, s.lat_subsquare_code}),
                      (std::array<float, 4>{code, code, code, code}))
                << letter;
            EXPECT_EQ(s.lat_square_digit, 9.0f);
        }
    }
}

}  // namespace
}  // namespace wwl
