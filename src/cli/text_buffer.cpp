#include "cli/text_buffer.hpp"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "cli/decimal.hpp"

namespace wwl {

void put(TextBuffer& out, std::string_view text) {
    if (out.full || static_cast<std::size_t>(out.end - out.next) < text.size()) {
        out.full = true;
        return;
    }
    std::memcpy(out.next, text.data(), text.size());
    out.next += text.size();
}

void put(TextBuffer& out, char ch) {
    put(out, std::string_view(&ch, 1));
}

void put_fixed(TextBuffer& out, double value, int decimals) {
    char digits[kDecimalRoom];
    const char* end = write_fixed(digits, value, decimals);
    put(out, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void put_steps(TextBuffer& out, std::int32_t steps, int steps_per_degree) {
    // steps / steps_per_degree in millionths, rounded to nearest. A tie is
    // exact only in the fraction; the double it stands for lies a rounding
    // error above or below it, and printf rounds that double: let it.
    const std::int64_t millionths = std::int64_t{steps < 0 ? -steps : steps} * 1000000;
    const std::int64_t twice_rest = 2 * (millionths % steps_per_degree);
    if (twice_rest == steps_per_degree) {
        put_fixed(out, static_cast<double>(steps) / steps_per_degree, 6);
        return;
    }
    const std::int64_t rounded =
        millionths / steps_per_degree + (twice_rest > steps_per_degree ? 1 : 0);
    // The whole degrees (at most 180) in three digits and the six decimals
    // after the point, then the text from the first digit that is not a
    // leading zero, with the sign before it. Every digit is written at the
    // same place whatever the value, so that no branch depends on it.
    const auto whole = static_cast<std::uint32_t>(rounded / 1000000);
    auto fraction = static_cast<std::uint32_t>(rounded % 1000000);
    char text[11];  // -ddd.dddddd, the sign at its place or in front of a leading zero
    text[1] = static_cast<char>('0' + whole / 100);
    text[2] = static_cast<char>('0' + whole / 10 % 10);
    text[3] = static_cast<char>('0' + whole % 10);
    text[4] = '.';
    for (int digit = 10; digit > 4; --digit, fraction /= 10)
        text[digit] = static_cast<char>('0' + fraction % 10);
    const int first = 1 + (whole < 100 ? 1 : 0) + (whole < 10 ? 1 : 0);
    text[first - 1] = '-';
    const char* const start = text + first - (steps < 0 ? 1 : 0);
    put(out, std::string_view(start, static_cast<std::size_t>(text + sizeof text - start)));
}

void put_shortest(TextBuffer& out, double value) {
    char digits[kDecimalRoom];
    const char* end = write_shortest(digits, value);
    put(out, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void put_whole(TextBuffer& out, long value, int digits) {
    char text[kDecimalRoom];
    const char* end = std::to_chars(text, text + kDecimalRoom, value).ptr;
    for (auto written = end - text; written < digits; ++written) put(out, '0');
    put(out, std::string_view(text, static_cast<std::size_t>(end - text)));
}

void put_bearing(TextBuffer& out, double degrees) {
    put_fixed(out, degrees >= 359.995 || !(degrees > 0) ? 0.0 : degrees, 2);
}

void put_dms(TextBuffer& out, const SexagesimalAngle& angle, char positive, char negative) {
    put_whole(out, angle.degrees, 1);
    put(out, ':');
    put_whole(out, angle.minutes, 2);
    put(out, ':');
    put_whole(out, angle.seconds_e5 / 100000, 2);
    int fraction = angle.seconds_e5 % 100000;
    if (fraction != 0) {
        int digits = 5;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        put(out, '.');
        put_whole(out, fraction, digits);
    }
    put(out, angle.negative ? negative : positive);
}

void put_locator(TextBuffer& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const bool letter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        if (!letter)
            put(out, ch);
        else if (i < 2)
            put(out, static_cast<char>(ch & ~0x20));
        else
            put(out, static_cast<char>(ch | 0x20));
    }
}

void put_json_string(TextBuffer& out, std::string_view text) {
    constexpr char kHex[] = "0123456789abcdef";
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            put(out, '\\');
            put(out, ch);
        } else if (byte < 0x20) {
            put(out, "\\u00");
            put(out, kHex[byte >> 4]);
            put(out, kHex[byte & 0xF]);
        } else {
            put(out, ch);
        }
    }
}

}  // namespace wwl
