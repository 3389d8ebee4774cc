// Every locator, converted to the degrees, minutes and seconds the result
// screen shows and typed back into the coordinates conversion, gives itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "grid/convert.hpp"
#include "grid/locator_to_centre.hpp"
#include "grid/position_to_locator.hpp"

namespace wwl {
namespace {

// A part as it reads back when typed: a zero is typed as 0, without a sign.
float as_typed(float part) {
    return part == 0 ? 0.0f : part;
}

void type_angle(float value, float& degrees, float& minutes, float& seconds) {
    const DmsParts parts = split_dms(value);
    degrees = as_typed(parts.degrees);
    minutes = as_typed(parts.minutes);
    seconds = as_typed(parts.seconds);
}

// The values of both conversions, the two coordinates they share included.
struct Program : test::Conversion {
    TypedPosition typed;
    LocatorCharacters locator;
};

// Types the centre shown back into the coordinates conversion.
void type_back(Program& p) {
    TypedPosition& s = p.typed;
    type_angle(p.coordinates.latitude_deg, s.lat_degrees, s.lat_minutes, s.lat_seconds);
    type_angle(p.coordinates.longitude_deg, s.lon_degrees, s.lon_minutes, s.lon_seconds);
    find_field_letters(s, p.locator);
    find_square_digits(s, p.locator, p.coordinates);
    find_subsquare_letters(s, p.locator);
}

// The locator that came back, in the form typed: letters, digits, letters.
std::string locator_back(const LocatorCharacters& s) {
    std::string back{s.lon_field_letter.substr(0, 1)};
    back += s.lat_field_letter.substr(0, 1);
    back += static_cast<char>('0' + static_cast<int>(s.lon_square_value));
    back += static_cast<char>('0' + static_cast<int>(s.lat_square_value));
    back += s.lon_subsquare_letter.substr(0, 1);
    return back += s.lat_subsquare_letter.substr(0, 1);
}

// Compares character by character, without building the text, to keep the
// run short.
bool came_back(const LocatorCharacters& s, std::string_view locator) {
    const auto letter_is = [](std::string_view letter, char expected) {
        return letter.size() == 2 && letter[0] == expected && letter[1] == ' ';
    };
    const auto digit_is = [](float digit, char expected) { return digit == expected - '0'; };
    return letter_is(s.lon_field_letter, locator[0]) && letter_is(s.lat_field_letter, locator[1]) &&
           (locator.size() < 4 || (digit_is(s.lon_square_value, locator[2]) &&
                                   digit_is(s.lat_square_value, locator[3]))) &&
           (locator.size() < 6 || (letter_is(s.lon_subsquare_letter, locator[4]) &&
                                   letter_is(s.lat_subsquare_letter, locator[5])));
}

// Runs `check` on every field pair, spread over the machine's threads; the
// locators that failed, a few of them.
template <typename Check>
std::vector<std::string> failures_over_fields(Check check) {
    std::atomic<int> next_field{0};
    std::mutex lock;
    std::vector<std::string> failed;
    auto work = [&] {
        Program p;
        for (int f = next_field++; f < 18 * 18; f = next_field++) {
            const std::string field{static_cast<char>('A' + f / 18),
                                    static_cast<char>('A' + f % 18)};
            check(p, field, [&](const std::string& locator) {
                const std::lock_guard guard(lock);
                if (failed.size() < 10)
                    failed.push_back(locator + " gave " + locator_back(p.locator));
            });
        }
    };
    std::vector<std::thread> threads(std::max(1u, std::thread::hardware_concurrency()));
    for (std::thread& t : threads) t = std::thread(work);
    for (std::thread& t : threads) t.join();
    return failed;
}

TEST(RoundTripTest, EverySubsquareGivesItself) {
    const auto failed = failures_over_fields([](Program& p, const std::string& field, auto fail) {
        // Decoding is left out here to keep the run short: the codes are set
        // as decoding sets them.
        test::convert_locator(p, field + "00AA");
        DecodedLocator& s = p.decoded;
        std::string locator = field + "00AA";
        for (int lon_digit = 0; lon_digit <= 9; ++lon_digit)
            for (int lat_digit = 0; lat_digit <= 9; ++lat_digit)
                for (int lon_letter = 0; lon_letter < 24; ++lon_letter)
                    for (int lat_letter = 0; lat_letter < 24; ++lat_letter) {
                        s.lon_square_digit = static_cast<float>(lon_digit);
                        s.lat_square_digit = static_cast<float>(lat_digit);
                        s.lon_subsquare_code = static_cast<float>(2 * lon_letter + 1);
                        s.lat_subsquare_code = static_cast<float>(2 * lat_letter + 1);
                        compute_coordinates(s, p.terms, p.coordinates);
                        locator[2] = static_cast<char>('0' + lon_digit);
                        locator[3] = static_cast<char>('0' + lat_digit);
                        locator[4] = static_cast<char>('A' + lon_letter);
                        locator[5] = static_cast<char>('A' + lat_letter);
                        type_back(p);
                        if (!came_back(p.locator, locator))
                            fail(locator);
                    }
    });
    EXPECT_TRUE(failed.empty()) << ::testing::PrintToString(failed);
}

TEST(RoundTripTest, EverySquareAndFieldGivesALocatorInIt) {
    const auto failed = failures_over_fields([](Program& p, const std::string& field, auto fail) {
        test::convert_locator(p, field);
        type_back(p);
        if (!came_back(p.locator, field))
            fail(field);
        std::string square = field + "00";
        for (char lon_digit = '0'; lon_digit <= '9'; ++lon_digit)
            for (char lat_digit = '0'; lat_digit <= '9'; ++lat_digit) {
                square[2] = lon_digit;
                square[3] = lat_digit;
                test::convert_locator(p, square);
                type_back(p);
                if (!came_back(p.locator, square))
                    fail(square);
            }
    });
    EXPECT_TRUE(failed.empty()) << ::testing::PrintToString(failed);
}

}  // namespace
}  // namespace wwl
