// Storing, the number operations and the text operations of the console.
#include "console/arithmetic.hpp"

#include <cmath>
#include <cstddef>

namespace wwl {

namespace {

// The smallest magnitude that rounds beyond the largest float: halfway
// between FLT_MAX (2^128 - 2^104) and 2^128, a tie that goes to the even
// 2^128. A conversion from further out would not even be defined.
constexpr long double kFirstOverflow = 0x1p128L - 0x1p103L;

}  // namespace

bool store(Console& console, long double exact, float& target, Location where) {
    if (std::isnan(exact)) {
        fatal_error(console, kIllegalCall, where);
        return false;
    }
    if (std::fabs(exact) >= kFirstOverflow) {
        fatal_error(console, kOverflow, where);
        return false;
    }
    target = static_cast<float>(exact);
    return true;
}

long double divide(Console& console, long double dividend, long double divisor, Location where) {
    if (divisor == 0.0L) {
        fatal_error(console, kDivisionByZero, where);
        return 0.0L;
    }
    return dividend / divisor;
}

float truncate(float value) {
    return std::trunc(value);
}

float floor_value(float value) {
    return std::floor(value);
}

// No real result: a negative base with a broken exponent, or zero raised
// to a negative power.
float power(Console& console, float x, float y, Location where) {
    const long double exact = std::pow(static_cast<long double>(x), static_cast<long double>(y));
    if (std::isnan(exact) || (x == 0.0f && y < 0.0f)) {
        fatal_error(console, kIllegalCall, where);
        return 0.0f;
    }
    float result = 0.0f;
    store(console, exact, result, where);
    return result;
}

bool text_equals(std::string_view a, std::string_view b) {
    return a == b;
}

std::string substring(Console& console, std::string_view text, int start, int count,
                      Location where) {
    if (start < 1 || count < 0) {
        fatal_error(console, kIllegalCall, where);
        return {};
    }
    const auto from = static_cast<std::size_t>(start - 1);
    if (from >= text.size())
        return {};
    return std::string(text.substr(from, static_cast<std::size_t>(count)));
}

int find_text(Console& console, int start, std::string_view text, std::string_view pattern,
              Location where) {
    if (start < 1) {
        fatal_error(console, kIllegalCall, where);
        return 0;
    }
    const auto from = static_cast<std::size_t>(start - 1);
    if (text.empty() || from >= text.size())
        return 0;
    if (pattern.empty())
        return start;
    const std::size_t found = text.find(pattern, from);
    return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

}  // namespace wwl
