#include "gps/gpsd_json.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "text/decimal.hpp"

namespace wwl {

namespace {

// Objects and arrays nest no deeper than this in gpsd's reports.
constexpr int kMaxDepth = 16;

// Days from 1970-01-01 to the date, in the proleptic Gregorian calendar.
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    std::int64_t year;
    int month;
    int day;
};

Civil civil_from_days(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return Civil{yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

bool digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size())
        return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// A reader of one JSON text that keeps only what a position report needs.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool object(GpsReport& report, bool& timed, bool& is_tpv) {
        skip_blanks();
        if (!take('{'))
            return false;
        skip_blanks();
        if (take('}'))
            return at_end();
        for (;;) {
            std::string key;
            skip_blanks();
            if (!string(&key))
                return false;
            skip_blanks();
            if (!take(':'))
                return false;
            skip_blanks();
            if (!member(key, report, timed, is_tpv))
                return false;
            skip_blanks();
            if (take('}'))
                return at_end();
            if (!take(','))
                return false;
        }
    }

  private:
    bool member(const std::string& key, GpsReport& report, bool& timed, bool& is_tpv) {
        if (key == "class") {
            std::string value;
            if (!string(&value))
                return value_skipped(0);
            is_tpv = value == "TPV";
            return true;
        }
        if (key == "mode" || key == "status" || key == "lat" || key == "lon") {
            double value = 0;
            if (!number(value))
                return value_skipped(0);
            if (key == "mode")
                report.mode = value >= 0 && value <= 3 ? static_cast<int>(value) : 0;
            else if (key == "status")
                report.simulated = value == kStatusSimulated;
            else if (key == "lat")
                latitude_ = value;
            else
                longitude_ = value;
            note_position(report);
            return true;
        }
        if (key == "time" && peek() == '"') {
            std::string value;
            if (!string(&value))
                return false;
            double time = 0;
            if (read_utc(value, time)) {
                report.time = time;
                timed = true;
            }
            return true;
        }
        return value_skipped(0);
    }

    void note_position(GpsReport& report) {
        report.has_position = std::isfinite(latitude_) && std::isfinite(longitude_) &&
                              std::fabs(latitude_) <= 90 && std::fabs(longitude_) <= 180;
        if (report.has_position)
            report.position = GeodeticPoint{latitude_, longitude_};
    }

    // Any value, nested objects and arrays too.
    bool value_skipped(int depth) {
        if (depth > kMaxDepth)
            return false;
        skip_blanks();
        const char c = peek();
        if (c == '"')
            return string(nullptr);
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            ++pos_;
            skip_blanks();
            if (take(close))
                return true;
            for (;;) {
                skip_blanks();
                if (c == '{') {
                    if (!string(nullptr))
                        return false;
                    skip_blanks();
                    if (!take(':'))
                        return false;
                }
                if (!value_skipped(depth + 1))
                    return false;
                skip_blanks();
                if (take(close))
                    return true;
                if (!take(','))
                    return false;
            }
        }
        for (std::string_view word : {"true", "false", "null"}) {
            if (text_.substr(pos_).starts_with(word)) {
                pos_ += word.size();
                return true;
            }
        }
        double ignored = 0;
        return number(ignored);
    }

    bool string(std::string* out) {
        if (!take('"'))
            return false;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"')
                return true;
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c == '\\') {
                if (pos_ >= text_.size())
                    return false;
                const char e = text_[pos_++];
                if (e == 'u') {
                    // Four hex digits; no report this reader keeps needs the character.
                    for (int i = 0; i < 4; ++i, ++pos_)
                        if (pos_ >= text_.size() ||
                            !std::isxdigit(static_cast<unsigned char>(text_[pos_])))
                            return false;
                    if (out)
                        *out += '?';
                    continue;
                }
                if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos)
                    return false;
                if (out)
                    *out += e;
                continue;
            }
            if (out)
                *out += c;
        }
        return false;
    }

    bool number(double& value) {
        const char* begin = text_.data() + pos_;
        const char* end = text_.data() + text_.size();
        if (begin == end || (*begin != '-' && (*begin < '0' || *begin > '9')))
            return false;
        const std::size_t read =
            read_double(std::string_view(begin, static_cast<std::size_t>(end - begin)), value);
        pos_ += read;
        return read > 0;
    }

    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    bool take(char c) {
        if (peek() != c || pos_ >= text_.size())
            return false;
        ++pos_;
        return true;
    }
    void skip_blanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\r' || text_[pos_] == '\n'))
            ++pos_;
    }
    bool at_end() {
        skip_blanks();
        return pos_ == text_.size();
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    double latitude_ = NAN;
    double longitude_ = NAN;
};

}  // namespace

bool read_gpsd_report(std::string_view line, GpsReport& report, bool& timed) {
    GpsReport read;
    read.time = report.time;
    bool read_timed = false;
    bool is_tpv = false;
    Reader reader(line);
    if (!reader.object(read, read_timed, is_tpv) || !is_tpv)
        return false;
    read.timed = read_timed;
    report = read;
    timed = read_timed;
    return true;
}

bool read_utc(std::string_view text, double& time) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (text.size() < 19 || !digits(text, 0, 4, year) || text[4] != '-' ||
        !digits(text, 5, 2, month) || text[7] != '-' || !digits(text, 8, 2, day) ||
        text[10] != 'T' || !digits(text, 11, 2, hour) || text[13] != ':' ||
        !digits(text, 14, 2, minute) || text[16] != ':' || !digits(text, 17, 2, second))
        return false;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return false;
    std::size_t at = 19;
    double fraction = 0;
    if (at < text.size() && text[at] == '.') {
        double scale = 0.1;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, scale /= 10)
            fraction += (text[at] - '0') * scale;
    }
    if (at < text.size() && text[at] == 'Z')
        ++at;
    if (at != text.size())
        return false;
    const std::int64_t days = days_from_civil(year, month, day);
    time = static_cast<double>(days * 86400 + hour * 3600 + minute * 60 + second) + fraction;
    return true;
}

std::string utc_text(double time) {
    const auto seconds = static_cast<std::int64_t>(std::floor(time));
    const std::int64_t days = (seconds >= 0 ? seconds : seconds - 86399) / 86400;
    const std::int64_t of_day = seconds - days * 86400;
    const Civil date = civil_from_days(days);
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02dZ",
                                static_cast<long long>(date.year), date.month, date.day,
                                static_cast<int>(of_day / 3600), static_cast<int>(of_day / 60 % 60),
                                static_cast<int>(of_day % 60));
    return std::string(text, n > 0 ? static_cast<std::size_t>(n) : 0);
}

}  // namespace wwl
