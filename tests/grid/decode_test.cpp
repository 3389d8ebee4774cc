#include <gtest/gtest.h>

#include <array>
#include <string>

#include "grid/convert.hpp"
#include "grid/locator_to_centre.hpp"
#include "support/names.hpp"

namespace wwl {
namespace {

class CheckLocatorTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CheckLocatorTest, AcceptsTwoToTenCharactersInEitherCase) {
    EXPECT_EQ(check_locator(GetParam()), std::nullopt) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Accepted, CheckLocatorTest,
                         ::testing::Values("KM", "km", "AA", "RR", "rr", "FN31", "fn31", "JN45AB",
                                           "jn45ab", "JN45ab", "AA00AA", "RR99XX", "rr99xx",
                                           "JJ00AA00", "JN45ab12", "RR99XX99", "jn45ab12cx",
                                           "JN45AB12CX", "AA00AA00AA", "RR99XX99XX"),
                         [](const auto& info) { return test::name_for_text(info.param); });

class RefuseLocatorTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RefuseLocatorTest, RefusesWithItsMessage) {
    EXPECT_EQ(check_locator(GetParam()), std::optional<std::string_view>("Locator no valido"))
        << '"' << GetParam() << '"';
}

INSTANTIATE_TEST_SUITE_P(Refused, RefuseLocatorTest,
                         ::testing::Values("", "J", "JN4", "JN45A", "JJ 5LL", " J00AA", "JJ00A ",
                                           "SS00AA", "JS00AA", "SJ", "ZZ", "JJ00YY", "JJ00AY",
                                           "JJ00ZA", "1J00AA", "J100AA", "JJA0AA", "JJ0AAA",
                                           "JJ00A1", "JJ00[A", "@J", "J{", "JJ/0", "JJ0:", "jj00yy",
                                           // 7, 9, 11 characters; a wrong character in
                                           // pair 7-8 or 9-10
                                           "JJ00AA1", "JJ00AAXYZ", "JJ00AA12A", "JJ00AA12AAX",
                                           "JJ00AA 9", "JJ00AA1A", "JJ00AAA1", "JJ00AA/0",
                                           "JJ00AA12YA", "JJ00AA12AY", "JJ00AA121A", "JJ00AA12A ",
                                           "JJ00AA12[A"),
                         [](const auto& info) { return test::name_for_text(info.param); });

struct DecodeCase {
    const char* locator;
    std::array<float, 6> codes;
    int length;
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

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
                                           DecodeCase{"JJ00AA00AAXYZ", {19, 19, 0, 0, 1, 1}, 10}),
                         [](const auto& info) { return test::name_for_text(info.param.locator); });

// Characters 7 to 10: two digits, then two letters, small ones counting as
// their capitals; missing ones read as 0 and the code of A.
TEST(DecodeTest, DigitsAndLettersOfCharactersSevenToTen) {
    struct Case {
        const char* locator;
        std::array<float, 4> values;
        int length;
    };
    const Case cases[] = {{"JN45AB37", {3, 7, 1, 1}, 8},
                          {"JN45AB37cx", {3, 7, 5, 47}, 10},
                          {"JN45AB90XA", {9, 0, 47, 1}, 10},
                          {"JN45AB", {0, 0, 1, 1}, 6}};
    for (const Case& c : cases) {
        test::Conversion p;
        test::convert_locator(p, c.locator);
        const DecodedLocator& s = p.decoded;
        EXPECT_EQ(
            (std::array<float, 4>{s.lon_extended_square_digit, s.lat_extended_square_digit,
                                  s.lon_extended_subsquare_code, s.lat_extended_subsquare_code}),
            c.values)
            << c.locator;
        EXPECT_EQ(s.locator_length, c.length) << c.locator;
    }
}

TEST(DecodeLettersTest, EveryLetterInEitherCaseGetsTheCodeOfItsCapital) {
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
