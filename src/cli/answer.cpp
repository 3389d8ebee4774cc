#include "cli/answer.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

#include "cli/decimal.hpp"
#include "grid/geodesic.hpp"

namespace wwl {

namespace {

void put(char*& out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    out += text.size();
}

void put_fixed(char*& out, double value, int decimals) {
    out = write_fixed(out, value, decimals);
}

// The shortest text that reads back as the same double.
void put_shortest(char*& out, double value) {
    out = write_shortest(out, value);
}

void put_whole(char*& out, long value, int digits) {
    char* start = out;
    out = std::to_chars(out, out + kDecimalRoom, value).ptr;
    const int written = static_cast<int>(out - start);
    if (written < digits) {
        std::memmove(start + (digits - written), start, static_cast<std::size_t>(written));
        std::memset(start, '0', static_cast<std::size_t>(digits - written));
        out = start + digits;
    }
}

// A bearing to two decimals, 0 <= b < 360 as printed.
void put_bearing(char*& out, double degrees) {
    put_fixed(out, degrees >= 359.995 || !(degrees > 0) ? 0.0 : degrees, 2);
}

// D:MM:SS with as many decimals of the second as it needs, and the letter.
void put_dms(char*& out, const SexagesimalAngle& angle, char positive, char negative) {
    put_whole(out, angle.degrees, 1);
    *out++ = ':';
    put_whole(out, angle.minutes, 2);
    *out++ = ':';
    put_whole(out, angle.seconds_e5 / 100000, 2);
    int fraction = angle.seconds_e5 % 100000;
    if (fraction != 0) {
        int digits = 5;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        *out++ = '.';
        put_whole(out, fraction, digits);
    }
    *out++ = angle.negative ? negative : positive;
}

// A locator as logs write it: field and square in capitals, the letters
// after them in lower case.
void put_locator(char*& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const bool letter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        if (!letter)
            *out++ = ch;
        else if (i < 2)
            *out++ = static_cast<char>(ch & ~0x20);
        else
            *out++ = static_cast<char>(ch | 0x20);
    }
}

void put_place(char*& out, const Place& place) {
    if (place.is_locator)
        put_locator(out, place.text);
    else
        put(out, place.text);
}

void write_position_answer(const Query& query, const AnswerOptions& options, char*& out) {
    char locator[kMaxMaidenheadLength];
    encode_maidenhead(query.first.point, options.precision, locator);
    const std::string_view text(locator, static_cast<std::size_t>(options.precision));
    if (!options.json) {
        put(out, text);
    } else {
        put(out, "{\"locator\":\"");
        put(out, text);
        put(out, "\",\"latitude\":");
        put_shortest(out, query.first.point.latitude_deg);
        put(out, ",\"longitude\":");
        put_shortest(out, query.first.point.longitude_deg);
        put(out, "}");
    }
    *out++ = '\n';
}

void write_locator_answer(const Query& query, const AnswerOptions& options, char*& out) {
    const Place& place = query.first;
    if (options.json) {
        put(out, "{\"locator\":\"");
        put_locator(out, place.text);
        put(out, "\",\"latitude\":");
    }
    put_fixed(out, place.point.latitude_deg, 6);
    put(out, options.json ? ",\"longitude\":" : " ");
    put_fixed(out, place.point.longitude_deg, 6);
    if (options.json) {
        put(out, "}");
    } else if (!options.one_line) {
        *out++ = '\n';
        put_dms(out, centre_latitude_dms(place.cell), 'N', 'S');
        *out++ = ' ';
        put_dms(out, centre_longitude_dms(place.cell), 'E', 'W');
    }
    *out++ = '\n';
}

bool write_distance_answer(const Query& query, const AnswerOptions& options, char*& out,
                           Refusal& refusal) {
    GeodesicPath path;
    if (!solve_geodesic(query.first.point, query.second.point, path)) {
        refusal =
            Refusal{{}, "distance and bearing are not available: built without GeographicLib"};
        return false;
    }
    if (options.json) {
        put(out, "{\"from\":\"");
        put_place(out, query.first);
        put(out, "\",\"to\":\"");
        put_place(out, query.second);
        put(out, "\",\"distance_km\":");
        put_fixed(out, path.distance_km, 3);
        put(out, ",\"bearing_deg\":");
        put_bearing(out, path.bearing_deg);
        put(out, ",\"long_path_km\":");
        put_fixed(out, path.long_path_km, 3);
        put(out, ",\"long_path_bearing_deg\":");
        put_bearing(out, path.long_path_bearing_deg);
        put(out, "}");
    } else {
        put_fixed(out, path.distance_km, 3);
        put(out, " km ");
        put_bearing(out, path.bearing_deg);
        put(out, " deg; long path ");
        put_fixed(out, path.long_path_km, 3);
        put(out, " km ");
        put_bearing(out, path.long_path_bearing_deg);
        put(out, " deg");
    }
    *out++ = '\n';
    return true;
}

}  // namespace

bool write_answer(const Query& query, const AnswerOptions& options, char*& out, Refusal& refusal) {
    switch (query.kind) {
        case QueryKind::position:
            write_position_answer(query, options, out);
            return true;
        case QueryKind::locator:
            write_locator_answer(query, options, out);
            return true;
        case QueryKind::distance:
            return write_distance_answer(query, options, out, refusal);
    }
    return true;
}

char* write_refusal(const Refusal& refusal, long line, char* out) {
    // What was refused is quoted with at most this many characters.
    constexpr std::size_t kQuoted = 40;
    put(out, "wwlocator: ");
    if (line != 0) {
        put(out, "line ");
        put_whole(out, line, 1);
        put(out, ": ");
    }
    if (!refusal.text.empty()) {
        *out++ = '"';
        const std::string_view text = refusal.text.substr(0, kQuoted);
        for (const char ch : text) {
            const auto byte = static_cast<unsigned char>(ch);
            *out++ = (byte >= 0x20 && byte < 0x7F && ch != '"') ? ch : '?';
        }
        if (refusal.text.size() > kQuoted)
            put(out, "...");
        put(out, "\" ");
    }
    put(out, refusal.message);
    *out++ = '\n';
    return out;
}

}  // namespace wwl
