// The number and text rules: how a typed line becomes one value, or is
// refused.
#include "console/line_rules.hpp"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "console/console.hpp"
#include "console/float_text.hpp"

namespace wwl {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skip_blanks(std::string_view text, std::size_t pos) {
    while (pos < text.size() && is_blank(text[pos])) ++pos;
    return pos;
}

// Any digit string, however long, saturates here: far above every range the
// rules test, and far from overflowing the arithmetic done on it.
constexpr std::int64_t kSaturated = std::int64_t{1} << 40;

void accumulate(std::int64_t& value, int base, int digit) {
    value = value * base + digit;
    if (value > kSaturated)
        value = kSaturated;
}

// What stands at the start of a text, and where it stops.
enum class ScanStatus { value, overflow, type_mismatch };

struct Scan {
    ScanStatus status = ScanStatus::value;
    float value = 0.0f;
    std::size_t end = 0;  // just past the last character of the number
};

// The decimal form as typed, blanks left out.
struct DecimalForm {
    bool negative = false;
    bool has_point = false;
    bool has_exponent = false;
    bool exponent_negative = false;
    std::string digits;  // the digits of the mantissa, before and after the point
    int fraction_digits = 0;
    std::int64_t exponent = 0;
    std::size_t end = 0;
};

enum class Stage { start, mantissa, exponent_sign, exponent_digits };

// Takes one character of the decimal form when it can continue it.
bool take_decimal_char(DecimalForm& form, Stage& stage, char c) {
    const bool in_mantissa = stage == Stage::start || stage == Stage::mantissa;
    if (stage == Stage::start && (c == '+' || c == '-')) {
        form.negative = c == '-';
    } else if (in_mantissa && is_digit(c)) {
        form.digits += c;
        if (form.has_point)
            ++form.fraction_digits;
    } else if (in_mantissa && c == '.' && !form.has_point) {
        form.has_point = true;
    } else if (in_mantissa && (c == 'E' || c == 'e' || c == 'D' || c == 'd')) {
        form.has_exponent = true;
        stage = Stage::exponent_sign;
        return true;
    } else if (stage == Stage::exponent_sign && (c == '+' || c == '-')) {
        form.exponent_negative = c == '-';
    } else if (!in_mantissa && is_digit(c)) {
        accumulate(form.exponent, 10, c - '0');
    } else {
        return false;
    }
    stage = in_mantissa ? Stage::mantissa : Stage::exponent_digits;
    return true;
}

// Blanks inside the decimal form are skipped, but they are not part of it:
// the form ends after its last character that is not a blank.
DecimalForm scan_decimal_form(std::string_view text, std::size_t pos) {
    DecimalForm form;
    form.end = pos;
    Stage stage = Stage::start;
    std::size_t next = skip_blanks(text, pos);
    while (next < text.size() && take_decimal_char(form, stage, text[next])) {
        form.end = next + 1;
        next = skip_blanks(text, form.end);
    }
    return form;
}

// Beyond range, the value is the infinity of its sign: text_to_number has
// no way to refuse it, the number rules refuse it with "Overflow".
Scan beyond_range(Scan scan, bool negative) {
    scan.status = ScanStatus::overflow;
    const float infinity = std::numeric_limits<float>::infinity();
    scan.value = negative ? -infinity : infinity;
    return scan;
}

// Rounds the typed decimal once, directly to single precision.
Scan decimal_value(const DecimalForm& form) {
    Scan scan;
    scan.end = form.end;
    const std::size_t first = form.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        // Zero keeps a typed sign; a sign with no digit at all reads +0.
        scan.value = form.negative && !form.digits.empty() ? -0.0f : 0.0f;
        return scan;
    }
    const std::string_view significant = std::string_view(form.digits).substr(first);
    const std::int64_t exponent =
        (form.exponent_negative ? -form.exponent : form.exponent) - form.fraction_digits;
    // The power of ten of the first significant digit: far outside -46..38 the
    // value is 0 or beyond range, whatever the digits.
    const std::int64_t order = exponent + static_cast<std::int64_t>(significant.size()) - 1;
    if (order > 39)
        return beyond_range(scan, form.negative);
    if (order >= -47) {
        std::string normal(significant);
        normal += 'e';
        normal += std::to_string(exponent);
        const FloatText magnitude = read_float(normal);
        if (magnitude.read == FloatRead::too_large && order >= 0)
            return beyond_range(scan, form.negative);
        if (magnitude.read == FloatRead::value)
            scan.value = magnitude.value;
    }
    if (form.negative)
        scan.value = -scan.value;
    return scan;
}

// A type mark right after the decimal form: "!" and "#" change nothing,
// "%" and "&" ask for a whole number without point and exponent in the
// range of a 16-bit or a 32-bit integer; a whole number too long for them
// fails the mark before it could fail the range of a float.
Scan apply_type_mark(const DecimalForm& form, Scan scan, std::string_view text) {
    if (form.end >= text.size())
        return scan;
    const char mark = text[form.end];
    if (mark != '!' && mark != '#' && mark != '%' && mark != '&')
        return scan;
    if (mark == '%' || mark == '&') {
        const std::int64_t limit = mark == '%' ? 32768 : std::int64_t{2147483648};
        std::int64_t whole = 0;
        for (char c : form.digits) accumulate(whole, 10, c - '0');
        if (form.negative)
            whole = -whole;
        if (form.has_point || form.has_exponent || whole < -limit || whole >= limit) {
            scan.status = ScanStatus::type_mismatch;
            return scan;
        }
        scan.value = static_cast<float>(whole);
    }
    scan.end = form.end + 1;
    return scan;
}

int digit_value(char c, int base) {
    int value = base;
    if (is_digit(c))
        value = c - '0';
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    return value < base ? value : -1;
}

// "&H" hexadecimal, "&O" or "&" octal, no blanks inside. Up to FFFF the
// value is a 16-bit two's-complement number, above it a 32-bit one; what
// does not fit in 32 bits is beyond range.
Scan scan_whole_form(std::string_view text, std::size_t pos) {
    ++pos;  // the "&"
    int base = 8;
    if (pos < text.size() && (text[pos] == 'H' || text[pos] == 'h')) {
        base = 16;
        ++pos;
    } else if (pos < text.size() && (text[pos] == 'O' || text[pos] == 'o')) {
        ++pos;
    }
    std::int64_t value = 0;
    for (; pos < text.size() && digit_value(text[pos], base) >= 0; ++pos)
        accumulate(value, base, digit_value(text[pos], base));
    Scan scan;
    scan.end = pos;
    if (value > 0xFFFFFFFF) {
        scan = beyond_range(scan, false);
    } else if (value > 0xFFFF) {
        scan.value =
            static_cast<float>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
    } else {
        scan.value =
            static_cast<float>(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
    }
    return scan;
}

// The number at the start of a text (leading blanks, then a decimal form
// with its type mark, or a whole-number form).
Scan scan_number(std::string_view text) {
    const std::size_t pos = skip_blanks(text, 0);
    if (pos < text.size() && text[pos] == '&')
        return scan_whole_form(text, pos);
    const DecimalForm form = scan_decimal_form(text, pos);
    Scan scan = decimal_value(form);
    // A mark needs a number to stand after; on its own it is not one.
    if (form.end > pos)
        scan = apply_type_mark(form, scan, text);
    return scan;
}

}  // namespace

NumberReading read_number(std::string_view line) {
    const Scan scan = scan_number(line);
    NumberReading reading;
    if (scan.status == ScanStatus::overflow) {
        reading.message = kOverflow;
        return reading;
    }
    if (scan.status == ScanStatus::type_mismatch) {
        reading.message = kTypeMismatch;
        return reading;
    }
    if (skip_blanks(line, scan.end) != line.size())
        return reading;
    reading.accepted = true;
    reading.value = scan.value;
    return reading;
}

TextReading read_text(std::string_view line) {
    TextReading reading;
    const std::size_t first = skip_blanks(line, 0);
    std::string_view rest = line.substr(first);
    if (!rest.empty() && rest.front() == '"') {
        rest.remove_prefix(1);
        const std::size_t closing = rest.find('"');
        if (closing != std::string_view::npos && skip_blanks(rest, closing + 1) != rest.size())
            return reading;
        reading.value = std::string(rest.substr(0, closing));
    } else {
        if (rest.find(',') != std::string_view::npos)
            return reading;
        while (!rest.empty() && is_blank(rest.back())) rest.remove_suffix(1);
        reading.value = std::string(rest);
    }
    reading.accepted = true;
    return reading;
}

// A mark the number does not meet cannot continue it, so the number stands
// without it.
float text_to_number(std::string_view text) {
    return scan_number(text).value;
}

}  // namespace wwl
