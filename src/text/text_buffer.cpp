#include "text/text_buffer.hpp"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "text/decimal.hpp"

namespace wwl {

void put(TextBuffer& out, std::string_view text) {
    if (out.full || static_cast<std::size_t>(out.end - out.next) < text.size()) {
        out.full = true;
        return;
    }
    std::memcpy(out.next, text.data(), text.size());
    out.next += text.size();
}

void put_maidenhead(TextBuffer& out, const MaidenheadCell& cell) {
    // Straight into the buffer: a copy of characters just written byte by
    // byte elsewhere would wait for them to reach memory.
    if (out.full || out.end - out.next < cell.length) {
        out.full = true;
        return;
    }
    write_maidenhead(cell, out.next);
    out.next += cell.length;
}

void put_fixed(TextBuffer& out, double value, int decimals) {
    char digits[kDecimalRoom];
    const char* end = write_fixed(digits, value, decimals);
    put(out, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

namespace {

// put_ticks() itself, inlined where the count of ticks a degree is known.
[[gnu::always_inline]] inline void put_ticks_with(TextBuffer& out, std::int32_t ticks,
                                                  int ticks_per_degree) {
    // ticks / ticks_per_degree in millionths, rounded to nearest. A tie is
    // exact only in the fraction; the double it stands for lies a rounding
    // error above or below it, and printf rounds that double: let it.
    const std::int64_t millionths = std::int64_t{ticks < 0 ? -ticks : ticks} * 1000000;
    const std::int64_t twice_rest = 2 * (millionths % ticks_per_degree);
    if (twice_rest == ticks_per_degree) {
        put_fixed(out, static_cast<double>(ticks) / ticks_per_degree, 6);
        return;
    }
    const std::int64_t rounded =
        millionths / ticks_per_degree + (twice_rest > ticks_per_degree ? 1 : 0);
    // Straight into the buffer, digit by digit: a copy from a text just
    // written byte by byte would wait for those bytes to reach memory.
    const auto whole = static_cast<std::uint32_t>(rounded / 1000000);
    auto fraction = static_cast<std::uint32_t>(rounded % 1000000);
    const int whole_digits = 1 + (whole >= 10 ? 1 : 0) + (whole >= 100 ? 1 : 0);
    const int length = (ticks < 0 ? 1 : 0) + whole_digits + 7;
    if (out.full || out.end - out.next < length) {
        out.full = true;
        return;
    }
    char* p = out.next;
    if (ticks < 0)
        *p++ = '-';
    if (whole >= 100)
        *p++ = static_cast<char>('0' + whole / 100);
    if (whole >= 10)
        *p++ = static_cast<char>('0' + whole / 10 % 10);
    *p++ = static_cast<char>('0' + whole % 10);
    *p = '.';
    for (int digit = 6; digit > 0; --digit, fraction /= 10)
        p[digit] = static_cast<char>('0' + fraction % 10);
    out.next = p + 7;
}

}  // namespace

void put_ticks(TextBuffer& out, std::int32_t ticks, int ticks_per_degree) {
    // The grid's two counts as constants: their divisions become multiplications.
    if (ticks_per_degree == kLatitudeTicksPerDegree)
        put_ticks_with(out, ticks, kLatitudeTicksPerDegree);
    else if (ticks_per_degree == kLongitudeTicksPerDegree)
        put_ticks_with(out, ticks, kLongitudeTicksPerDegree);
    else
        put_ticks_with(out, ticks, ticks_per_degree);
}

void put_shortest(TextBuffer& out, double value) {
    char digits[kDecimalRoom];
    const char* end = write_shortest(digits, value);
    put(out, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void put_whole(TextBuffer& out, std::int64_t value, int digits) {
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
