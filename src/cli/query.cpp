#include "cli/query.hpp"

#include <cstdint>

namespace wwl {

namespace {

bool is_blank(char ch) {
    return ch == ' ' || ch == '\t';
}

bool is_hemisphere_letter(char ch) {
    const char upper = static_cast<char>(ch & ~0x20);
    return upper == 'N' || upper == 'S' || upper == 'E' || upper == 'W';
}

// The words of a line, cut at blanks and tabs.
struct Words {
    static constexpr int kMost = 12;
    std::string_view word[kMost];
    int count = 0;
};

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
        // A part without decimals is its digits: no division by 1 to wait for.
        parts[count++] = decimals == 0 ? static_cast<double>(mantissa)
                                       : static_cast<double>(mantissa) / kPowersOfTen[decimals];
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
        return parse_position(text, place, refusal);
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
