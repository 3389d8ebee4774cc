// The decimal writers give the bytes std::to_chars gives: the shortest text
// that reads back, in its fixed or scientific form, and fixed decimals.
#include "text/decimal.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "text/text_buffer.hpp"

namespace wwl {
namespace {

// write_shortest is given no size, so kDecimalRoom must hold the longest text it can write. The
// string is copied out before the local buffer is gone.
std::string shortest(double value) {
    char text[kDecimalRoom];
    return {text, write_shortest(text, value)};
}

// The reference for shortest(). Called without a format, to_chars takes the shorter of the fixed
// and scientific forms, and the fixed one when they are equally long. It writes no terminating
// zero, so the string ends at the returned ptr.
std::string shortest_by_to_chars(double value) {
    char text[kDecimalRoom];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

std::string fixed(double value, int decimals) {
    char text[kDecimalRoom];
    return {text, write_fixed(text, value, decimals)};
}

// The reference for fixed(): to_chars rounds the exact binary value of the double, and a true tie
// goes to the even digit.
std::string fixed_by_to_chars(double value, int decimals) {
    char text[kDecimalRoom];
    return {text,
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr};
}

// The choice of form turns on length: 0.001 stays fixed, as "1e-03" is no shorter, but 1e-4
// becomes "1e-04", one byte less than "0.0001", and 1e5 becomes "1e+05". The list also holds the
// smallest subnormal, the smallest normal and the largest double, and 2^53 + 1, which no double
// can hold and which is read as 2^53.
TEST(WriteShortest, values_where_the_two_forms_meet) {
    for (const double value : {0.0,
                               -0.0,
                               1.0,
                               -1.0,
                               100.0,
                               1e5,
                               1e15,
                               1e16,
                               1e21,
                               1e22,
                               123456789.0,
                               0.1,
                               0.001,
                               1e-4,
                               1e-5,
                               1.5e-5,
                               -33.87,
                               151.21,
                               41.729166666666664,
                               -72.70833333333333,
                               90.0,
                               -180.0,
                               179.99999999999997,
                               5e-324,
                               1.7976931348623157e308,
                               2.2250738585072014e-308,
                               1e100,
                               1e-100,
                               0.30000000000000004,
                               9007199254740993.0})
        EXPECT_EQ(shortest(value), shortest_by_to_chars(value)) << value;
}

TEST(WriteShortest, random_doubles_of_every_exponent_and_of_the_globe) {
    // A constant seed makes each run draw the same bits, so a failure can be repeated.
    std::mt19937_64 random(2026);
    std::uniform_real_distribution<double> globe(-180.0, 180.0);
    for (int i = 0; i < 50000; ++i) {
        // Random bits taken as a double spread over all exponents and both signs; a uniform
        // distribution would hardly ever give a tiny number.
        std::uint64_t bits = random();
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        // Bits with the exponent all ones are infinities or NaN, which are passed over.
        if (std::isfinite(any)) {
            ASSERT_EQ(shortest(any), shortest_by_to_chars(any)) << bits;
        }
        const double angle = globe(random);
        ASSERT_EQ(shortest(angle), shortest_by_to_chars(angle)) << angle;
        // positions typed with a few decimals, as they are echoed
        const double typed = std::round(angle * 1e4) / 1e4;
        // An angle of -33.86996 becomes -338700 / 10000 = -33.87, whose shortest text has few
        // digits, unlike the raw angle's.
        ASSERT_EQ(shortest(typed), shortest_by_to_chars(typed)) << typed;
    }
}

TEST(WriteFixed, rounds_as_to_chars_does_ties_included) {
    std::mt19937_64 random(73);
    std::uniform_real_distribution<double> distance(0.0, 40075.0);
    for (int i = 0; i < 100000; ++i) {
        const double km = distance(random);
        ASSERT_EQ(fixed(km, 3), fixed_by_to_chars(km, 3)) << km;
        // halves of the last digit, where a tie would show
        const double half = (std::floor(km * 100) + 0.5) / 100;
        // A km of 12.3456 gives (1234 + 0.5) / 100 = 12.345. Most such halves have no exact
        // double, so the value lies slightly to one side and the writer must round by that, not by
        // the decimal text.
        ASSERT_EQ(fixed(half, 2), fixed_by_to_chars(half, 2)) << half;
        // More decimals than the half needs, so zeros must fill the rest, here behind a minus
        // sign.
        ASSERT_EQ(fixed(-half, 6), fixed_by_to_chars(-half, 6)) << half;
    }
    // every magnitude the whole-number writer takes, and past it
    std::uniform_int_distribution<int> exponent(-40, 60);
    std::uniform_int_distribution<int> decimals(0, 9);
    for (int i = 0; i < 100000; ++i) {
        // The first factor lies between -0.5 and 0.5 and is scaled by 2^-40 to 2^60, which gives
        // both signs and magnitudes up to 2^59.
        const double value = std::ldexp(distance(random) / 40075.0 - 0.5, exponent(random));
        const int d = decimals(random);
        ASSERT_EQ(fixed(value, d), fixed_by_to_chars(value, d)) << value << " to " << d;
    }
    // Both are exact ties in binary, so the even digit wins: 0.125 goes down to 0.12 and 0.375 up
    // to 0.38. They are written out, so they hold without to_chars.
    EXPECT_EQ(fixed(0.125, 2), "0.12");
    EXPECT_EQ(fixed(0.375, 2), "0.38");
    EXPECT_EQ(fixed(-0.0, 3), fixed_by_to_chars(-0.0, 3));
}

// Where the writer goes from 64-bit to 128-bit arithmetic: a shift of 63 or
// 64 bits at 3 decimals, a rounded number about 2^64 at 9; a few doubles
// each side, of either sign, to every count of decimals.
TEST(WriteFixed, where_64_bits_end) {
    // Doubles from 2^-11 up are multiples of 2^-63, those just below it of 2^-64, hence the change
    // of shift. The third edge times 10^9 is 2^64, and the last times 1000 is 2^53.
    for (const double edge : {std::ldexp(1.0, -11), std::ldexp(1.0, -10), 18446744073.709551616,
                              std::ldexp(1.0, 53) / 1000}) {
        double below = edge;
        double above = edge;
        // The first step tests the edge itself and the others seven neighbours on each side. The
        // second argument of nextafter gives only the direction.
        for (int step = 0; step < 8; ++step) {
            for (const double value : {below, above, -below, -above})
                for (int d = 0; d <= 9; ++d)
                    ASSERT_EQ(fixed(value, d), fixed_by_to_chars(value, d)) << value << " to " << d;
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, 1e300);
        }
    }
}

}  // namespace
}  // namespace wwl

namespace wwl {
namespace {

// put_ticks moves out.next past what it wrote, so the text runs from the start of the buffer to
// there.
std::string ticks_text(std::int32_t ticks, int per_degree) {
    char text[64];
    TextBuffer out{text, text + sizeof text};
    put_ticks(out, ticks, per_degree);
    return {text, out.next};
}

std::string fixed_text(double value) {
    char text[64];
    TextBuffer out{text, text + sizeof text};
    put_fixed(out, value, 6);
    return {text, out.next};
}

// Every tick of a whole field each way, on both sides of 0 and at the
// ends of the globe: the whole-number writer and printf agree, ties in the
// sixth decimal included.
TEST(PutTicks, every_tick_of_a_field_each_way) {
    struct Range {
        int per_degree;
        std::int32_t first, last;
    };
    // The bounds spell out 57600 and 115200, so they cover the degrees meant only while the two
    // constants have those values. A true tie: 900 of 115200 ticks is exactly 0.0078125, which six
    // decimals round to the even 0.007812.
    for (const Range r : {Range{kLongitudeTicksPerDegree, -20 * 57600, 20 * 57600},
                          Range{kLatitudeTicksPerDegree, -10 * 115200, 10 * 115200},
                          Range{kLongitudeTicksPerDegree, 160 * 57600, 180 * 57600},
                          Range{kLatitudeTicksPerDegree, -90 * 115200, -80 * 115200}})
        for (std::int32_t ticks = r.first; ticks <= r.last; ++ticks)
            ASSERT_EQ(ticks_text(ticks, r.per_degree),
                      fixed_text(static_cast<double>(ticks) / r.per_degree))
                << ticks << " of " << r.per_degree;
}

}  // namespace
}  // namespace wwl

namespace wwl {
namespace {

struct ReadCase {
    const char* name;
    const char* text;
    std::size_t read;  // bytes read, 0 for none
    // Compared only when read is above 0.
    double value;
};

class ReadDouble : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadDouble, ReadsTheNumberItStartsWithAsFromCharsDoes) {
    // No case expects -1, so a reader that returned a length without storing the number would
    // fail.
    double value = -1;
    EXPECT_EQ(read_double(GetParam().text, value), GetParam().read);
    // Where nothing is to be read, from_chars is not asked, because the two differ there: it
    // accepts "inf" and "nan", which read_double must refuse.
    if (GetParam().read > 0) {
        EXPECT_EQ(value, GetParam().value);
        double by_from_chars = 0;
        const std::string_view text = GetParam().text;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), by_from_chars);
        EXPECT_EQ(static_cast<std::size_t>(result.ptr - text.data()), GetParam().read);
        EXPECT_EQ(by_from_chars, value);
    }
}

// An exponent counts only with digits: "2e+" reads 1 byte as 2, while "25E-1," reads 5 bytes as
// 2.5 and leaves the comma.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ReadDouble,
    ::testing::Values(ReadCase{"whole", "6267", 4, 6267}, ReadCase{"decimal", "6267.2", 6, 6267.2},
                      ReadCase{"negative", "-33.87", 6, -33.87},
                      ReadCase{"point_first", ".5", 2, 0.5}, ReadCase{"point_last", "5.", 2, 5},
                      ReadCase{"exponent", "1.5e3", 5, 1500},
                      ReadCase{"exponent_signed", "25E-1,", 5, 2.5},
                      ReadCase{"exponent_without_digits", "2e+", 1, 2},
                      ReadCase{"stops_at_a_comma", "12.5,\"x\"", 4, 12.5},
                      ReadCase{"sign_alone", "-", 0, 0}, ReadCase{"point_alone", ".", 0, 0},
                      ReadCase{"plus_sign", "+1", 0, 0}, ReadCase{"blank_first", " 1", 0, 0},
                      ReadCase{"infinity", "inf", 0, 0}, ReadCase{"not_a_number", "nan", 0, 0},
                      ReadCase{"empty", "", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wwl
