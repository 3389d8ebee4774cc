// The number format. It works on the exact decimal digits of the stored
// value: a binary32 value is m * 2^k, and its decimal expansion is finite
// (at most 112 significant digits, for the smallest subnormals), so the cut
// after the 7th digit and the raise on an 8th digit of 5 to 9 are made on
// the true digits. Formatting libraries round ties to even on the binary
// value and would write 1234566.5 as 1234566.
#include "console/number_format.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "console/float_text.hpp"

namespace wwl {

namespace {

constexpr int kSignificantDigits = 7;

// A whole number as decimal digits, least significant first. 2^128 has 39
// digits and 2^24 * 5^149 has 112, so 120 digits hold every float.
struct DecimalDigits {
    std::array<std::uint8_t, 120> digit{};
    int count = 0;
};

DecimalDigits digits_of(std::uint32_t whole) {
    DecimalDigits d;
    do {
        d.digit[d.count++] = static_cast<std::uint8_t>(whole % 10);
        whole /= 10;
    } while (whole != 0);
    return d;
}

void multiply(DecimalDigits& d, int factor) {
    int carry = 0;
    for (int i = 0; i < d.count; ++i) {
        const int product = d.digit[i] * factor + carry;
        d.digit[i] = static_cast<std::uint8_t>(product % 10);
        carry = product / 10;
    }
    while (carry != 0) {
        d.digit[d.count++] = static_cast<std::uint8_t>(carry % 10);
        carry /= 10;
    }
}

// A positive finite value as D * 10^e, D the whole number of its exact
// digits, most significant first.
struct ExactDecimal {
    std::string digits;
    int exponent = 0;
};

ExactDecimal exact_decimal(float magnitude) {
    const auto bits = bits_of(magnitude);
    const int biased = static_cast<int>(bits >> 23);
    std::uint32_t mantissa = bits & 0x7FFFFFu;
    int binary_exponent = -149;
    if (biased != 0) {
        mantissa |= 0x800000u;
        binary_exponent = biased - 150;
    }
    // Fewer factors to multiply out; the value stays the same.
    while ((mantissa & 1u) == 0 && mantissa != 0) {
        mantissa >>= 1;
        ++binary_exponent;
    }
    DecimalDigits d = digits_of(mantissa);
    ExactDecimal exact;
    // m * 2^-k is m * 5^k / 10^k: the negative powers of two become fives.
    for (int i = 0; i < std::abs(binary_exponent); ++i) multiply(d, binary_exponent > 0 ? 2 : 5);
    if (binary_exponent < 0)
        exact.exponent = binary_exponent;
    for (int i = d.count - 1; i >= 0; --i) exact.digits += static_cast<char>('0' + d.digit[i]);
    return exact;
}

// Cuts after the 7th significant digit, raising the cut value by one unit
// when the 8th digit is 5 to 9 (halves go away from zero), then drops the
// trailing zeros.
ExactDecimal round_to_seven(ExactDecimal value) {
    const int count = static_cast<int>(value.digits.size());
    if (count > kSignificantDigits) {
        const bool raise = value.digits[kSignificantDigits] >= '5';
        value.exponent += count - kSignificantDigits;
        value.digits.resize(kSignificantDigits);
        if (raise) {
            int i = kSignificantDigits - 1;
            while (i >= 0 && value.digits[i] == '9') value.digits[i--] = '0';
            if (i >= 0) {
                ++value.digits[i];
            } else {
                // 9999999 raised is 10000000: one digit more, and one power of ten.
                value.digits.insert(value.digits.begin(), '1');
            }
        }
    }
    while (value.digits.size() > 1 && value.digits.back() == '0') {
        value.digits.pop_back();
        ++value.exponent;
    }
    return value;
}

std::string exponent_form(const ExactDecimal& value) {
    const int n = static_cast<int>(value.digits.size());
    const int x = value.exponent + n - 1;
    std::string text(1, value.digits[0]);
    if (n > 1)
        text += '.' + value.digits.substr(1);
    text += 'E';
    text += x < 0 ? '-' : '+';
    const int magnitude = std::abs(x);
    if (magnitude < 10)
        text += '0';
    text += std::to_string(magnitude);
    return text;
}

std::string fixed_form(const ExactDecimal& value) {
    const int n = static_cast<int>(value.digits.size());
    const int p = value.exponent + n;
    if (p <= 0)
        return '.' + std::string(static_cast<std::size_t>(-p), '0') + value.digits;
    if (p < n)
        return value.digits.substr(0, static_cast<std::size_t>(p)) + '.' +
               value.digits.substr(static_cast<std::size_t>(p));
    return value.digits + std::string(static_cast<std::size_t>(p - n), '0');
}

std::string digits_item(float magnitude) {
    if (std::isnan(magnitude))
        return "NAN";
    if (std::isinf(magnitude))
        return "INF";
    if (magnitude == 0.0f)
        return "0";
    const ExactDecimal value = round_to_seven(exact_decimal(magnitude));
    const int n = static_cast<int>(value.digits.size());
    if (std::abs(value.exponent) > kSignificantDigits || value.exponent + n > kSignificantDigits)
        return exponent_form(value);
    return fixed_form(value);
}

}  // namespace

std::string format_number(float value) {
    // A negative zero gets the blank of a positive value.
    const char sign = value < 0.0f ? '-' : ' ';
    return sign + digits_item(std::fabs(value)) + ' ';
}

}  // namespace wwl
