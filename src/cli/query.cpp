#include "cli/query.hpp"

#include <cstdint>

#include "cli/decimal.hpp"

namespace wwl {

namespace {

constexpr std::string_view kLatitudeForm =
    "is not a latitude: degrees, or degrees:minutes[:seconds], signed or with N or S";
constexpr std::string_view kLongitudeForm =
    "is not a longitude: degrees, or degrees:minutes[:seconds], signed or with E or W";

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

constexpr double kPowersOfTen[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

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

bool parse_locator(std::string_view word, Place& place, Refusal& refusal) {
    const MaidenheadFault fault = decode_maidenhead(word, place.cell);
    if (fault != MaidenheadFault::none)
        return refuse(refusal, word, locator_fault_message(fault));
    place.is_locator = true;
    place.text = word;
    place.point = maidenhead_centre(place.cell);
    return true;
}

bool parse_position(std::string_view latitude, std::string_view longitude, std::string_view text,
                    Place& place, Refusal& refusal) {
    if (!parse_angle(latitude, Axis::latitude, place.point.latitude_deg, refusal) ||
        !parse_angle(longitude, Axis::longitude, place.point.longitude_deg, refusal))
        return false;
    place.is_locator = false;
    place.text = text;
    return true;
}

// LAT,LON in one word.
bool parse_position_pair(std::string_view word, Place& place, Refusal& refusal) {
    const auto comma = word.find(',');
    if (comma == std::string_view::npos || word.find(',', comma + 1) != std::string_view::npos)
        return refuse(refusal, word, "is not a position: LAT,LON");
    return parse_position(word.substr(0, comma), word.substr(comma + 1), word, place, refusal);
}

// One end of a distance.
bool parse_place(std::string_view word, Place& place, Refusal& refusal) {
    if (starts_with_letter(word))
        return parse_locator(word, place, refusal);
    if (has_comma(word))
        return parse_position_pair(word, place, refusal);
    return refuse(refusal, word, "is neither a locator nor a LAT,LON position");
}

}  // namespace

bool parse_angle(std::string_view text, Axis axis, double& degrees, Refusal& refusal) {
    const bool latitude = axis == Axis::latitude;
    const std::string_view form = latitude ? kLatitudeForm : kLongitudeForm;
    std::string_view rest = text;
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
        rest.remove_suffix(1);
    }
    // degrees[:minutes[:seconds]], a fraction only in the last of them.
    double parts[3] = {0, 0, 0};
    int count = 0;
    for (;;) {
        const auto colon = rest.find(':');
        const std::string_view part = rest.substr(0, colon);
        if (count == 3 || !read_number(part, colon == std::string_view::npos, parts[count]))
            return refuse(refusal, text, form);
        ++count;
        if (colon == std::string_view::npos)
            break;
        rest.remove_prefix(colon + 1);
    }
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

bool parse_query(const std::string_view* words, int count, Query& query, Refusal& refusal) {
    for (int i = 0; i < count; ++i) {
        if (words[i].empty())
            return refuse(refusal, {}, "an empty argument is neither a locator nor a position");
        if (words[i].size() > kMaxQueryWord)
            return refuse(refusal, words[i], "is too long for a locator or a position");
    }
    if (count == 1) {
        if (starts_with_letter(words[0])) {
            query.kind = QueryKind::locator;
            return parse_locator(words[0], query.first, refusal);
        }
        query.kind = QueryKind::position;
        if (has_comma(words[0]))
            return parse_position_pair(words[0], query.first, refusal);
        return refuse(refusal, words[0], "is not a locator, and a position is LAT LON or LAT,LON");
    }
    if (count == 2) {
        if (!starts_with_letter(words[0]) && !starts_with_letter(words[1]) &&
            !has_comma(words[0]) && !has_comma(words[1])) {
            query.kind = QueryKind::position;
            return parse_position(words[0], words[1], {}, query.first, refusal);
        }
        query.kind = QueryKind::distance;
        return parse_place(words[0], query.first, refusal) &&
               parse_place(words[1], query.second, refusal);
    }
    return refuse(refusal, {},
                  count == 0
                      ? "no query"
                      : "a query is a locator, a position (LAT LON) or two places (FROM TO)");
}

bool parse_query_line(std::string_view line, Query& query, Refusal& refusal) {
    std::string_view words[3];
    int count = 0;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        if (at == line.size())
            break;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        if (count == 3)
            break;
        words[count++] = line.substr(at, end - at);
        at = end;
    }
    return parse_query(words, count, query, refusal);
}

}  // namespace wwl
