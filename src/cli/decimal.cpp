#include "cli/decimal.hpp"

#include <charconv>
#include <version>

#ifndef __cpp_lib_to_chars
#include <cstdio>
#include <cstdlib>
#include <cstring>
#endif

namespace wwl {

#ifdef __cpp_lib_to_chars

char* write_fixed(char* out, double value, int decimals) {
    return std::to_chars(out, out + kDecimalRoom, value, std::chars_format::fixed, decimals).ptr;
}

char* write_shortest(char* out, double value) {
    return std::to_chars(out, out + kDecimalRoom, value).ptr;
}

bool read_decimal(std::string_view text, double& value) {
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return error == std::errc{} && end == text.data() + text.size();
}

#else

char* write_fixed(char* out, double value, int decimals) {
    const int n = std::snprintf(out, kDecimalRoom, "%.*f", decimals, value);
    return out + (n > 0 && n < kDecimalRoom ? n : 0);
}

char* write_shortest(char* out, double value) {
    int n = 0;
    for (int digits = 1; digits <= 17; ++digits) {
        n = std::snprintf(out, kDecimalRoom, "%.*g", digits, value);
        if (std::strtod(out, nullptr) == value)
            break;
    }
    return out + (n > 0 && n < kDecimalRoom ? n : 0);
}

bool read_decimal(std::string_view text, double& value) {
    char copy[kDecimalRoom * 4];
    if (text.empty() || text.size() >= sizeof copy)
        return false;
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    char* end = nullptr;
    value = std::strtod(copy, &end);
    return end == copy + text.size();
}

#endif

}  // namespace wwl
