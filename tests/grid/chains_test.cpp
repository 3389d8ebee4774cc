// The characters of a pass are those the chains of tests give on the split
// angle, for every whole degree on both sides of 0 and every subsquare
// boundary, just before it and just after it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "grid/position_to_locator.hpp"

namespace wwl {
namespace {

std::string_view letter_of(int chain_result) {
    return chain_result == kNoLetter ? std::string_view() : letter_at(chain_result);
}

// Seconds beyond a whole degree: every boundary of the cells of `width`
// seconds, a little before and after it, and the middle of each cell.
std::vector<float> rests(double width) {
    std::vector<float> all;
    for (double b = 0; b < 3600; b += width) {
        const auto boundary = static_cast<float>(b);
        all.push_back(boundary);
        all.push_back(std::nextafter(boundary, 0.0f));
        all.push_back(std::nextafter(boundary, 3600.0f));
        all.push_back(static_cast<float>(b + width / 2));
    }
    all.push_back(std::nextafter(3600.0f, 0.0f));
    return all;
}

TEST(ChainsTest, EveryWholeDegreeAndBoundaryGivesTheLettersOfTheChains) {
    int failures = 0;
    for (const bool latitude : {true, false}) {
        const int limit = latitude ? 90 : 180;
        const double limit_seconds = limit * kSecondsPerDegree;
        for (const float side : {1.0f, -1.0f})
            for (int whole = 0; whole <= limit; ++whole)
                for (const float rest : rests(latitude ? 150 : 300)) {
                    const float degrees = side * static_cast<float>(whole);
                    const float seconds = whole == limit ? 0.0f : side * rest;
                    TypedPosition typed;
                    (latitude ? typed.lat_degrees : typed.lon_degrees) = degrees;
                    (latitude ? typed.lat_seconds : typed.lon_seconds) = seconds;
                    LocatorCharacters locator;
                    SharedCoordinates working;
                    find_locator_characters(typed, locator, working);
                    const SplitAngle a = split_angle(degrees, 0, seconds, limit_seconds);
                    const std::string_view field =
                        letter_of(latitude ? lat_field_chain(a.degrees, a.seconds)
                                           : lon_field_chain(a.degrees, a.seconds));
                    const std::string_view subsquare =
                        letter_of(latitude ? lat_subsquare_chain(a.degrees, a.seconds)
                                           : lon_subsquare_chain(a.degrees, a.seconds));
                    const std::string_view shown_field =
                        latitude ? locator.lat_field_letter : locator.lon_field_letter;
                    const std::string_view shown_subsquare =
                        latitude ? locator.lat_subsquare_letter : locator.lon_subsquare_letter;
                    if ((shown_field != field || shown_subsquare != subsquare) &&
                        ++failures <= 10) {
                        ADD_FAILURE() << (latitude ? "latitude " : "longitude ") << degrees << " 0 "
                                      << seconds << ": " << shown_field << shown_subsquare
                                      << " against " << field << subsquare;
                    }
                }
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace wwl
