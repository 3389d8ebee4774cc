#include "cli/query.hpp"

#include <cstdint>

#include "text/decimal.hpp"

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
    return true;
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

bool parse_position(std::string_view latitude, std::string_view longitude, std::string_view text,
                    Place& place, Refusal& refusal) {
    if (!parse_angle(latitude, Axis::latitude, place.point.latitude_deg, refusal) ||
        !parse_angle(longitude, Axis::longitude, place.point.longitude_deg, refusal))
        return false;
    place.is_locator = false;
    place.text = text;
    return true;
}

// The words of a line, cut at blanks and tabs.
struct Words {
    static constexpr int kMost = 12;
    std::string_view word[kMost];
    int count = 0;
};

// A position of one or more words: `first` to `last` of `words`, `text`
// from the first's start to the last's end. Where the latitude ends: at
// the comma, or after its hemisphere letter, or between the two words of
// LAT LON, or where a sign or a degree mark starts the longitude.
bool parse_position_words(const Words& words, int first, int last, std::string_view text,
                          Place& place, Refusal& refusal) {
    const auto comma = text.find(',');
    if (comma != std::string_view::npos) {
        const std::string_view latitude = trimmed(text.substr(0, comma));
        const std::string_view longitude = trimmed(text.substr(comma + 1));
        if (latitude.empty() || longitude.empty() || longitude.find(',') != std::string_view::npos)
            return refuse(refusal, text, "is not a position: LAT,LON");
        return parse_position(latitude, longitude, text, place, refusal);
    }
    const auto cut_after = [&](int i) {
        const std::string_view& w = words.word[i];
        const auto end = static_cast<std::size_t>(w.data() + w.size() - text.data());
        return parse_position(text.substr(0, end), trimmed(text.substr(end)), text, place, refusal);
    };
    for (int i = first; i < last; ++i) {
        const char end = words.word[i].back();
        if (is_hemisphere_letter(end) && (end & ~0x20) != 'E' && (end & ~0x20) != 'W')
            return cut_after(i);
    }
    if (last - first == 1)
        return cut_after(first);
    const bool degrees_marked = words.word[first].find(kDegreeMark) != std::string_view::npos;
    for (int i = first + 1; i <= last; ++i) {
        const std::string_view w = words.word[i];
        if (w.front() == '+' || w.front() == '-' ||
            (degrees_marked && w.find(kDegreeMark) != std::string_view::npos))
            return cut_after(i - 1);
    }
    return refuse(refusal, text, "is not a position: LAT LON or LAT,LON");
}

}  // namespace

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

namespace {

// One plain angle of the quick path, read from `at` on: [sign] D[.d] or
// D:M[.m] or D:M:S[.s], or the same with a hemisphere letter in place of the
// sign, within its range, ended by a blank or the end of the line. Where it
// ends; 0 for anything else, which the full reader then reads or refuses.
// The value is worked out as parse_angle() works it out.
std::size_t read_plain_angle(std::string_view line, std::size_t at, Axis axis, double& degrees) {
    const std::size_t end = line.size();
    bool negative = false;
    const bool signed_value = at < end && (line[at] == '+' || line[at] == '-');
    if (signed_value)
        negative = line[at++] == '-';
    double parts[3] = {0, 0, 0};
    int count = 0;
    for (;;) {
        // Digits, then a point and the digits of the fraction.
        std::uint64_t mantissa = 0;
        const std::size_t start = at;
        while (at < end && line[at] >= '0' && line[at] <= '9')
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(line[at++] - '0');
        std::size_t digits = at - start;
        std::size_t decimals = 0;
        const bool point = at < end && line[at] == '.';
        if (point) {
            const std::size_t fraction = ++at;
            while (at < end && line[at] >= '0' && line[at] <= '9')
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(line[at++] - '0');
            decimals = at - fraction;
            digits += decimals;
        }
        if (digits == 0 || digits > 15)
            return 0;
        parts[count++] = static_cast<double>(mantissa) / kPowersOfTen[decimals];
        // Only a colon goes on, after a part without a point.
        if (at == end || line[at] != ':')
            break;
        if (point || count == 3)
            return 0;
        ++at;
    }
    if (at < end && !signed_value) {
        const char letter = static_cast<char>(line[at] & ~0x20);
        if (axis == Axis::latitude ? (letter == 'N' || letter == 'S')
                                   : (letter == 'E' || letter == 'W')) {
            negative = letter == 'S' || letter == 'W';
            ++at;
        }
    }
    if (at < end && !is_blank(line[at]))
        return 0;
    if (parts[1] >= 60 || parts[2] >= 60)
        return 0;
    // Degrees alone are the value as they are: adding 0 / 60 and 0 / 3600
    // to a number that is not negative leaves it as it was.
    const double value = count == 1 ? parts[0] : parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
    if (value > (axis == Axis::latitude ? 90.0 : 180.0))
        return 0;
    degrees = negative ? -value : value;
    return at;
}

bool is_letter(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

bool read_plain_locator(std::string_view word, Place& place) {
    if (!starts_with_letter(word) || decode_maidenhead(word, place.cell) != MaidenheadFault::none)
        return false;
    place.is_locator = true;
    place.text = word;
    return true;
}

}  // namespace

bool parse_common_query_line(std::string_view line, Query& query) {
    // One pass over the line: its one or two words read as they are met.
    // A word ends at a blank; a comma, a control byte, a third word or
    // anything the quick readers do not take leaves it to the full reader.
    std::size_t at = 0;
    const auto skip_blanks = [&] {
        while (at < line.size() && is_blank(line[at])) ++at;
        return at;
    };
    const auto word_from = [&](std::size_t start) {
        while (at < line.size() && static_cast<unsigned char>(line[at]) > ' ' && line[at] != ',')
            ++at;
        return line.substr(start, at - start);
    };
    const std::size_t first_start = skip_blanks();
    if (first_start == line.size())
        return false;
    if (is_letter(line[first_start])) {
        const std::string_view first = word_from(first_start);
        const std::size_t second_start = skip_blanks();
        if (second_start == line.size()) {
            query.kind = QueryKind::locator;
            return read_plain_locator(first, query.first);
        }
        const std::string_view second = word_from(second_start);
        query.kind = QueryKind::distance;
        return skip_blanks() == line.size() && read_plain_locator(first, query.first) &&
               read_plain_locator(second, query.second);
    }
    query.kind = QueryKind::position;
    Place& place = query.first;
    place.is_locator = false;
    at = read_plain_angle(line, first_start, Axis::latitude, place.point.latitude_deg);
    if (at == 0 || skip_blanks() == line.size() || is_letter(line[at]))
        return false;
    at = read_plain_angle(line, at, Axis::longitude, place.point.longitude_deg);
    if (at == 0)
        return false;
    place.text = line.substr(first_start, at - first_start);
    return skip_blanks() == line.size();
}

bool parse_query_line(std::string_view line, Query& query, Refusal& refusal) {
    return parse_common_query_line(line, query) || parse_any_query_line(line, query, refusal);
}

bool parse_any_query_line(std::string_view line, Query& query, Refusal& refusal) {
    constexpr std::string_view kForms =
        "a query is a locator, a position (LAT LON) or two places (FROM TO)";
    Words words;
    std::size_t at = 0;
    for (;;) {
        while (at < line.size() && is_blank(line[at])) ++at;
        if (at == line.size())
            break;
        std::size_t end = at;
        while (end < line.size() && !is_blank(line[end])) ++end;
        const std::string_view word = line.substr(at, end - at);
        if (word.size() > kMaxQueryWord)
            return refuse(refusal, word, "is too long for a locator or a position");
        if (words.count == Words::kMost)
            return refuse(refusal, {}, kForms);
        words.word[words.count++] = word;
        at = end;
    }
    if (words.count == 0)
        return refuse(refusal, {}, "no query");
    // The places: each locator one, the words between them a position. A
    // word that starts with a letter is a locator, unless it comes after
    // one word of a position that has no comma: then it is the longitude
    // (41 foo is a longitude refused). A letter and a comma are the end of
    // a latitude (41 43 45 N, 72 42 30 W), not a locator. A word with a
    // comma after a position that has its comma starts the next position;
    // where that word is a latitude's letter, the next position starts
    // after the longitude's letter.
    struct Span {
        bool locator;
        int first, last;
    };
    Span places[2];
    int count = 0;
    bool in_position = false;
    for (int i = 0; i < words.count; ++i) {
        const std::string_view word = words.word[i];
        const bool letter_and_comma =
            starts_with_letter(word) && word.size() >= 2 && word[1] == ',';
        const bool locator = starts_with_letter(word) && word.size() >= 2 && !letter_and_comma;
        if (in_position) {
            Span& position = places[count - 1];
            int comma_word = -1;
            for (int w = position.last; w >= position.first; --w)
                if (has_comma(words.word[w]))
                    comma_word = w;
            const bool comma = comma_word >= 0;
            const bool whole = position.last > position.first || comma;
            const bool next = (locator && whole) || (comma && has_comma(word));
            if (!next) {
                position.last = i;
                continue;
            }
            if (letter_and_comma) {
                int longitude_end = position.last;
                while (longitude_end >= comma_word &&
                       !is_hemisphere_letter(words.word[longitude_end].back()))
                    --longitude_end;
                if (longitude_end >= comma_word && longitude_end < position.last) {
                    if (count == 2)
                        return refuse(refusal, {}, kForms);
                    places[count++] = Span{false, longitude_end + 1, i};
                    position.last = longitude_end;
                    continue;
                }
            }
        }
        if (count == 2)
            return refuse(refusal, {}, kForms);
        places[count++] = Span{locator, i, i};
        in_position = !locator;
    }
    const auto text_of = [&](const Span& span) {
        const std::string_view first = words.word[span.first];
        const std::string_view last = words.word[span.last];
        return std::string_view(first.data(),
                                static_cast<std::size_t>(last.data() + last.size() - first.data()));
    };
    const auto parse_place = [&](const Span& span, Place& place, std::string_view lone) {
        const std::string_view text = text_of(span);
        if (span.locator)
            return parse_locator(text, place, refusal);
        if (span.first == span.last && !has_comma(text))
            return refuse(refusal, text, lone);
        return parse_position_words(words, span.first, span.last, text, place, refusal);
    };
    if (count == 1) {
        query.kind = places[0].locator ? QueryKind::locator : QueryKind::position;
        return parse_place(places[0], query.first,
                           "is not a locator, and a position is LAT LON or LAT,LON");
    }
    query.kind = QueryKind::distance;
    constexpr std::string_view kPlace = "is neither a locator nor a LAT,LON position";
    return parse_place(places[0], query.first, kPlace) &&
           parse_place(places[1], query.second, kPlace);
}

}  // namespace wwl
