#include "place/place.hpp"

#include <cstdint>

#include "text/decimal.hpp"
#include "text/shown_input.hpp"

namespace wwl {

bool refuse(Refusal& refusal, std::string_view text, std::string_view message) {
    refusal = Refusal{text, message};
    return false;
}

bool starts_with_letter(std::string_view word) {
    const char ch = word.empty() ? '\0' : word[0];
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

bool has_comma(std::string_view word) {
    return word.find(',') != std::string_view::npos;
}

namespace {

constexpr std::string_view kLatitudeForm =
    "is not a latitude: degrees, or degrees:minutes[:seconds], signed or with N or S";
constexpr std::string_view kLongitudeForm =
    "is not a longitude: degrees, or degrees:minutes[:seconds], signed or with E or W";

bool is_digit(char ch) {
    return ch >= '0' && ch <= '9';
}

// The marks of degrees, minutes and seconds as maps and GPS screens print
// them, in UTF-8, and the ASCII stand-ins people type.
constexpr std::string_view kDegreeMark = "\u00B0";  // °
constexpr std::string_view kMarks[3][4] = {
    {kDegreeMark, "\u00BA", "", ""},   // ° and the ordinal º that stands in for it
    {"\u2032", "'", "\u2019", ""},     // ′ ' and the typographic apostrophe
    {"\u2033", "\"", "''", "\u201D"},  // ″ " '' and the closing double quote
};

// The mark that `rest` starts with, taken off it: 0 degrees, 1 minutes,
// 2 seconds, or -1 for none. Two apostrophes are a seconds mark.
int read_mark(std::string_view& rest) {
    // Every mark starts with one of these bytes: ' " or the first byte of
    // a UTF-8 character of two or three.
    const char first = rest.empty() ? '\0' : rest.front();
    if (first != '\'' && first != '"' && first != '\xC2' && first != '\xE2')
        return -1;
    for (int kind = 2; kind >= 0; --kind)
        for (const std::string_view mark : kMarks[kind])
            if (!mark.empty() && rest.starts_with(mark)) {
                rest.remove_prefix(mark.size());
                return kind;
            }
    return -1;
}

// Digits with at most one point (only where `fraction` allows it), one
// digit at least; its value in `value`. With up to 15 digits the digits and
// the power of ten are exact doubles and their quotient is rounded once, as
// from_chars rounds it; longer numbers are read by from_chars.
bool read_number(std::string_view part, bool fraction, double& value) {
    int digits = 0;
    int points = 0;
    int decimals = 0;
    std::uint64_t mantissa = 0;
    for (const char ch : part) {
        if (ch >= '0' && ch <= '9') {
            ++digits;
            decimals += points;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(ch - '0');
        } else if (ch == '.' && fraction) {
            ++points;
        } else {
            return false;
        }
    }
    if (digits == 0 || points > 1)
        return false;
    if (digits <= 15) {
        value = static_cast<double>(mantissa) / kPowersOfTen[decimals];
        return true;
    }
    return read_decimal(part, value);
}

std::string_view locator_fault_message(MaidenheadFault fault) {
    switch (fault) {
        case MaidenheadFault::length:
            return "is not a locator: 2, 4, 6, 8, 10 or 12 characters";
        case MaidenheadFault::field:
            return "is not a locator: characters 1 and 2 are letters A to R";
        case MaidenheadFault::square:
            return "is not a locator: characters 3 and 4 are digits";
        case MaidenheadFault::subsquare:
            return "is not a locator: characters 5 and 6 are letters A to X";
        case MaidenheadFault::extended_square:
            return "is not a locator: characters 7 and 8 are digits";
        case MaidenheadFault::extended_subsquare:
            return "is not a locator: characters 9 and 10 are letters A to X";
        case MaidenheadFault::fine_square:
            return "is not a locator: characters 11 and 12 are digits";
        case MaidenheadFault::none:
            break;
    }
    return {};
}

bool is_blank(char ch) {
    return ch == ' ' || ch == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

bool is_hemisphere_letter(char ch) {
    const char upper = static_cast<char>(ch & ~0x20);
    return upper == 'N' || upper == 'S' || upper == 'E' || upper == 'W';
}

bool parse_latitude_longitude(std::string_view latitude, std::string_view longitude,
                              std::string_view text, Place& place, Refusal& refusal) {
    if (!parse_angle(latitude, Axis::latitude, place.point.latitude_deg, refusal) ||
        !parse_angle(longitude, Axis::longitude, place.point.longitude_deg, refusal))
        return false;
    place.is_locator = false;
    place.text = text;
    return true;
}

// The words of a position, cut at blanks and tabs.
struct Words {
    static constexpr int kMost = 12;
    std::string_view word[kMost];
    int count = 0;
};

}  // namespace

bool parse_position(std::string_view text, Place& place, Refusal& refusal) {
    const auto comma = text.find(',');
    if (comma != std::string_view::npos) {
        const std::string_view latitude = trimmed(text.substr(0, comma));
        const std::string_view longitude = trimmed(text.substr(comma + 1));
        if (latitude.empty() || longitude.empty() || longitude.find(',') != std::string_view::npos)
            return refuse(refusal, text, "is not a position: LAT,LON");
        return parse_latitude_longitude(latitude, longitude, text, place, refusal);
    }
    constexpr std::string_view kTwoParts = "is not a position: LAT LON or LAT,LON";
    Words words;
    for (std::size_t at = 0; at < text.size();) {
        while (at < text.size() && is_blank(text[at])) ++at;
        if (at == text.size())
            break;
        std::size_t end = at;
        while (end < text.size() && !is_blank(text[end])) ++end;
        if (words.count == Words::kMost)
            return refuse(refusal, text, kTwoParts);
        words.word[words.count++] = text.substr(at, end - at);
        at = end;
    }
    if (words.count == 0)
        return refuse(refusal, text, kTwoParts);
    const int last = words.count - 1;
    const auto cut_after = [&](int i) {
        const std::string_view& w = words.word[i];
        const auto end = static_cast<std::size_t>(w.data() + w.size() - text.data());
        return parse_latitude_longitude(text.substr(0, end), trimmed(text.substr(end)), text, place,
                                        refusal);
    };
    for (int i = 0; i < last; ++i) {
        const char end = words.word[i].back();
        if (is_hemisphere_letter(end) && (end & ~0x20) != 'E' && (end & ~0x20) != 'W')
            return cut_after(i);
    }
    if (last == 1)
        return cut_after(0);
    const bool degrees_marked = words.word[0].find(kDegreeMark) != std::string_view::npos;
    for (int i = 1; i <= last; ++i) {
        const std::string_view w = words.word[i];
        if (w.front() == '+' || w.front() == '-' ||
            (degrees_marked && w.find(kDegreeMark) != std::string_view::npos))
            return cut_after(i - 1);
    }
    return refuse(refusal, text, kTwoParts);
}

bool parse_locator(std::string_view word, Place& place, Refusal& refusal) {
    const MaidenheadFault fault = decode_maidenhead(word, place.cell);
    if (fault != MaidenheadFault::none)
        return refuse(refusal, word, locator_fault_message(fault));
    place.is_locator = true;
    place.text = word;
    return true;
}

GeodeticPoint place_point(const Place& place) {
    return place.is_locator ? maidenhead_centre(place.cell) : place.point;
}

bool parse_angle(std::string_view text, Axis axis, double& degrees, Refusal& refusal) {
    const bool latitude = axis == Axis::latitude;
    const std::string_view form = latitude ? kLatitudeForm : kLongitudeForm;
    std::string_view rest = trimmed(text);
    bool negative = false;
    bool signed_value = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        signed_value = true;
        rest.remove_prefix(1);
    }
    if (!rest.empty() && starts_with_letter(rest.substr(rest.size() - 1))) {
        const char letter = static_cast<char>(rest.back() & ~0x20);  // upper case
        const bool fits =
            latitude ? (letter == 'N' || letter == 'S') : (letter == 'E' || letter == 'W');
        if (!fits)
            return refuse(refusal, text,
                          latitude ? "is not a latitude: its letter is N or S (latitude first)"
                                   : "is not a longitude: its letter is E or W (longitude second)");
        if (signed_value)
            return refuse(refusal, text,
                          latitude ? "is not a latitude: a sign or a letter, not both"
                                   : "is not a longitude: a sign or a letter, not both");
        negative = letter == 'S' || letter == 'W';
        rest = trimmed(rest.substr(0, rest.size() - 1));
        if (rest.empty())
            return refuse(refusal, text, form);
    }
    // Degrees, minutes and seconds, a fraction only in the last of them:
    // apart by colons (41:43:45), or each with its mark (41°43'45"), or by
    // blanks (41 43.75), marks and blanks together (41° 43′ 45″).
    double parts[3] = {0, 0, 0};
    int count = 0;
    bool colons = false;
    bool marks = false;
    bool fraction = false;
    while (!rest.empty()) {
        if (count == 3 || fraction || !(is_digit(rest.front()) || rest.front() == '.'))
            return refuse(refusal, text, form);
        std::size_t length = 0;
        while (length < rest.size() && (is_digit(rest[length]) || rest[length] == '.')) ++length;
        const std::string_view number = rest.substr(0, length);
        if (!read_number(number, true, parts[count]))
            return refuse(refusal, text, form);
        fraction = number.find('.') != std::string_view::npos;
        rest.remove_prefix(length);
        const int mark = read_mark(rest);
        if (mark >= 0) {
            if (mark != count || colons)
                return refuse(refusal, text, form);
            marks = true;
        }
        ++count;
        if (!rest.empty() && rest.front() == ':') {
            if (marks)
                return refuse(refusal, text, form);
            colons = true;
            rest.remove_prefix(1);
            if (rest.empty())
                return refuse(refusal, text, form);
        } else if (!rest.empty() && is_blank(rest.front())) {
            if (colons)
                return refuse(refusal, text, form);
            rest = trimmed(rest);
        } else if (!rest.empty() && mark < 0) {
            return refuse(refusal, text, form);
        }
    }
    if (count == 0)
        return refuse(refusal, text, form);
    if (parts[1] >= 60 || parts[2] >= 60)
        return refuse(refusal, text,
                      latitude ? "is not a latitude: minutes and seconds are below 60"
                               : "is not a longitude: minutes and seconds are below 60");
    double value = parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
    if (value > (latitude ? 90.0 : 180.0))
        return refuse(refusal, text,
                      latitude ? "is not a latitude: -90 to 90 degrees (90 S to 90 N)"
                               : "is not a longitude: -180 to 180 degrees (180 W to 180 E)");
    degrees = negative ? -value : value;
    return true;
}

bool read_place(std::string_view text, Place& place, Refusal& refusal) {
    text = trimmed(text);
    std::size_t first_end = 0;
    while (first_end < text.size() && !is_blank(text[first_end])) ++first_end;
    const std::string_view first = text.substr(0, first_end);
    if (starts_with_letter(first) && first.size() >= 2 && first[1] != ',') {
        if (first.size() != text.size())
            return refuse(refusal, text,
                          "is not one place: a locator, or a position LAT LON or LAT,LON");
        return parse_locator(text, place, refusal);
    }
    if (first.size() == text.size() && !has_comma(text))
        return refuse(refusal, text, "is not a locator, and a position is LAT LON or LAT,LON");
    return parse_position(text, place, refusal);
}

std::string place_refusal_text(std::string_view given, const Refusal& refusal) {
    std::string text = "\"";
    append_shown(text, given);
    text += '"';
    const std::string_view whole = trimmed(given);
    if (refusal.text.data() != nullptr &&
        !(refusal.text.data() == whole.data() && refusal.text.size() == whole.size())) {
        text += ": \"";
        append_shown(text, refusal.text);
        text += '"';
    }
    text += ' ';
    text += refusal.message;
    return text;
}

}  // namespace wwl
