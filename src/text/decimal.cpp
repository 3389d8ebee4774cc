#include "text/decimal.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace wwl {

// printf's %f and %e round the double's exact binary value to the digits
// asked for, to nearest with ties to even, as std::to_chars does; they are
// used here in its place because the C++ library's to_chars for floating
// point brings some 130 KB of tables into the static program.

namespace {

__extension__ typedef unsigned __int128 Wide;

// The digits of `whole`, the last `decimals` of them after a point, written
// back from `end`: where they begin.
template <typename Whole>
char* digits_back(char* end, Whole whole, int decimals) {
    char* p = end;
    for (int i = 0; i < decimals; ++i, whole /= 10) *--p = static_cast<char>('0' + whole % 10);
    if (decimals > 0)
        *--p = '.';
    do {
        *--p = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    return p;
}

// The digits of `value`, which is below 2^53, rounded to `decimals` (at most
// 9) as printf rounds them: from its exact binary value, mantissa x 2^-shift,
// in whole numbers. False where the shift is too large for them. The
// mantissa and the shift are the double's own fields; the digits are divided
// out in 64 bits wherever the rounded number fits them, as a distance or an
// angle always does.
bool write_fixed_exactly(char*& out, double value, int decimals) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const auto biased = static_cast<int>(bits >> 52 & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    // value = mantissa x 2^-shift, subnormals included.
    const std::uint64_t mantissa = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
    const int shift = biased == 0 ? 1074 : 1075 - biased;
    if (shift < 0 || shift > 120)
        return false;
    std::uint64_t power = 1;
    for (int i = 0; i < decimals; ++i) power *= 10;
    // mantissa x 10^decimals fits 64 bits up to 3 decimals: 2^53 x 1000 < 2^63.
    Wide rounded = 0;
    if (decimals <= 3 && shift < 64) {
        const std::uint64_t scaled = mantissa * power;
        std::uint64_t whole = scaled >> shift;
        const std::uint64_t rest = scaled - (whole << shift);
        const std::uint64_t half = std::uint64_t{1} << shift >> 1;
        if (shift > 0 && (rest > half || (rest == half && (whole & 1) != 0)))
            ++whole;
        rounded = whole;
    } else {
        const Wide scaled = Wide{mantissa} * power;
        rounded = scaled >> shift;
        const Wide rest = scaled - (rounded << shift);
        const Wide half = Wide{1} << shift >> 1;
        if (shift > 0 && (rest > half || (rest == half && (rounded & 1) != 0)))
            ++rounded;
    }
    char digits[48];
    char* p = rounded >> 64 == 0 ? digits_back(digits + sizeof digits,
                                               static_cast<std::uint64_t>(rounded), decimals)
                                 : digits_back(digits + sizeof digits, rounded, decimals);
    if (bits >> 63 != 0)
        *--p = '-';
    const auto length = static_cast<std::size_t>(digits + sizeof digits - p);
    std::memcpy(out, p, length);
    out += length;
    return true;
}

}  // namespace

char* write_fixed(char* out, double value, int decimals) {
    if (value < 9007199254740992.0 && value > -9007199254740992.0 && decimals >= 0 &&
        decimals <= 9 && write_fixed_exactly(out, value, decimals))
        return out;
    const int n = std::snprintf(out, kDecimalRoom, "%.*f", decimals, value);
    return out + (n > 0 && n < kDecimalRoom ? n : 0);
}

namespace {

// The shortest significant digits that read back as `value` (not 0, finite),
// with the decimal exponent of the first: value ~ 0.d1d2... x 10^(exponent + 1).
int shortest_digits(double value, char* digits, int& exponent) {
    char text[kDecimalRoom];
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision, value);
        if (std::strtod(text, nullptr) == value || precision == 16) {
            // d[.ddd]e[+-]XX, after an optional sign
            const char* p = text + (text[0] == '-');
            int count = 0;
            for (; *p != 'e'; ++p)
                if (*p != '.')
                    digits[count++] = *p;
            exponent = std::atoi(p + 1);
            while (count > 1 && digits[count - 1] == '0') --count;
            return count;
        }
    }
    return 0;
}

}  // namespace

// As std::to_chars(first, last, value) writes it: the shortest digits that
// read back, in the fixed or the scientific form, whichever is shorter (the
// fixed one when both are as long).
char* write_shortest(char* out, double value) {
    if (value == 0 || value != value || value - value != 0) {  // zero, NaN, infinity
        const int n = std::snprintf(out, kDecimalRoom, "%g", value);
        return out + (n > 0 && n < kDecimalRoom ? n : 0);
    }
    char digits[20];
    int exponent = 0;
    const int count = shortest_digits(value, digits, exponent);
    char* p = out;
    if (value < 0)
        *p++ = '-';
    // The lengths of the two forms, without the sign.
    const int exponent_digits = (exponent <= -100 || exponent >= 100) ? 3 : 2;
    const int scientific = count + (count > 1 ? 1 : 0) + 2 + exponent_digits;
    int fixed = 0;
    if (exponent >= 0)
        fixed = (count > exponent + 1) ? count + 1 : exponent + 1;
    else
        fixed = 2 + (-exponent - 1) + count;  // "0." then zeros, then the digits
    if (fixed <= scientific) {
        if (count <= exponent + 1) {
            // A whole number: its exact digits, which past 2^53 are not
            // the shortest digits padded with zeros.
            const int n = std::snprintf(out, kDecimalRoom, "%.0f", value);
            return out + (n > 0 && n < kDecimalRoom ? n : 0);
        }
        if (exponent >= 0) {
            for (int i = 0; i <= exponent; ++i) *p++ = digits[i];
            *p++ = '.';
            for (int i = exponent + 1; i < count; ++i) *p++ = digits[i];
        } else {
            *p++ = '0';
            *p++ = '.';
            for (int i = 0; i < -exponent - 1; ++i) *p++ = '0';
            for (int i = 0; i < count; ++i) *p++ = digits[i];
        }
        return p;
    }
    *p++ = digits[0];
    if (count > 1) {
        *p++ = '.';
        for (int i = 1; i < count; ++i) *p++ = digits[i];
    }
    const int n = std::snprintf(p, 8, "e%c%0*d", exponent < 0 ? '-' : '+', 2,
                                exponent < 0 ? -exponent : exponent);
    return p + n;
}

std::size_t read_double(std::string_view text, double& value) {
    const auto digits_from = [&](std::size_t at) {
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        return at;
    };
    const std::size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t whole = digits_from(first);
    std::size_t end = whole;
    if (end < text.size() && text[end] == '.')
        end = digits_from(end + 1);
    if (end - first == (end > whole ? 1u : 0u))
        return 0;  // not one digit
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        const std::size_t exponent_end = digits_from(exponent);
        if (exponent_end > exponent)
            end = exponent_end;
    }
    char copy[kDecimalRoom * 4];
    if (end >= sizeof copy)
        return 0;
    std::memcpy(copy, text.data(), end);
    copy[end] = '\0';
    value = std::strtod(copy, nullptr);
    return end;
}

bool read_decimal(std::string_view text, double& value) {
    char copy[kDecimalRoom * 4];
    if (text.empty() || text.size() >= sizeof copy)
        return false;
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    // Digits with one point at most, and nothing else: strtod would take
    // a sign, an exponent, "inf" or hexadecimal too.
    bool point = false, digit = false;
    for (const char c : text) {
        if (c == '.' && !point)
            point = true;
        else if (c >= '0' && c <= '9')
            digit = true;
        else
            return false;
    }
    if (!digit)
        return false;
    char* end = nullptr;
    value = std::strtod(copy, &end);
    return end == copy + text.size();
}

}  // namespace wwl
