#include "logs/edi_cross.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "grid/contest.hpp"
#include "logs/cross_texts.hpp"
#include "logs/log_words.hpp"
#include "text/message_text.hpp"
#include "text/shown_input.hpp"

namespace wwl {

namespace {

constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);
constexpr std::size_t kLocatorLength = 6;

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upper_cased(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = upper(c);
    return result;
}

bool blank(char c) {
    return c == ' ' || c == '\t';
}

EdiSpan trimmed(std::string_view bytes, EdiSpan span) {
    while (span.begin < span.end && blank(bytes[span.begin])) ++span.begin;
    while (span.end > span.begin && blank(bytes[span.end - 1])) --span.end;
    return span;
}

std::string_view trimmed_text(std::string_view text) {
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool all_digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::int64_t whole(std::string_view text) {
    text = trimmed_text(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

std::string header(const CrossLog& log, const EdiLog& edi, std::string_view key) {
    std::size_t line = 0;
    EdiSpan value;
    if (!find_edi_header(log.bytes, edi, key, line, value))
        return {};
    return std::string(log.text(trimmed(log.bytes, value)));
}

// Days from 2000-01-01 to a date of the Gregorian calendar.
std::int64_t days_since_2000(std::int64_t year, std::int64_t month, std::int64_t day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t of_era = year - era * 400;
    const std::int64_t of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t of_cycle = of_era * 365 + of_era / 4 - of_era / 100 + of_year;
    return era * 146097 + of_cycle - 719468 - 10957;
}

// YYMMDD (or YYYYMMDD) and HHMM as minutes since 2000.
bool read_minute(std::string_view date, std::string_view time, std::int64_t& minute) {
    if (!all_digits(date) || !all_digits(time) || time.size() != 4 ||
        (date.size() != 6 && date.size() != 8))
        return false;
    const std::int64_t year =
        date.size() == 6 ? 2000 + whole(date.substr(0, 2)) : whole(date.substr(0, 4));
    const std::int64_t month = whole(date.substr(date.size() - 4, 2));
    const std::int64_t day = whole(date.substr(date.size() - 2, 2));
    const std::int64_t hour = whole(time.substr(0, 2));
    const std::int64_t minutes = whole(time.substr(2, 2));
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minutes > 59)
        return false;
    minute = (days_since_2000(year, month, day) * 24 + hour) * 60 + minutes;
    return true;
}

// The bands of the IARU Region 1 contests: their frequencies in MHz and
// their wavelengths.
struct Band {
    double lowest_mhz;
    double highest_mhz;
    std::string_view wavelength;
    std::string_view name;
};

constexpr Band kBands[] = {
    {50, 54, "6m", "50 MHz"},         {70, 71, "4m", "70 MHz"},
    {144, 148, "2m", "144 MHz"},      {430, 440, "70cm", "432 MHz"},
    {1240, 1300, "23cm", "1296 MHz"}, {2300, 2450, "13cm", "2320 MHz"},
    {3300, 3500, "9cm", "3400 MHz"},  {5650, 5850, "6cm", "5760 MHz"},
    {10000, 10500, "3cm", "10 GHz"},  {24000, 24250, "1.2cm", "24 GHz"},
    {47000, 47200, "6mm", "47 GHz"},  {75500, 81000, "4mm", "76 GHz"},
};

// A locator's six characters as a cell; false for any other text.
bool contest_cell(std::string_view text, MaidenheadCell& cell) {
    return text.size() == kLocatorLength && decode_maidenhead(text, cell) == MaidenheadFault::none;
}

// One QSO's place in its log's index: by call, then time, then line.
struct Entry {
    std::uint32_t call;
    std::uint32_t qso;
};

// A QSO's partner in the other log.
struct Link {
    std::uint32_t log = kNone;
    std::uint32_t qso = kNone;
    bool wrong_call = false;  // this side logged a call one character off
};

struct Candidate {
    std::int64_t apart;  // minutes
    std::uint32_t log_a, qso_a, log_b, qso_b;
};

bool earlier(const Candidate& x, const Candidate& y) {
    return std::tie(x.apart, x.log_a, x.qso_a, x.log_b, x.qso_b) <
           std::tie(y.apart, y.log_a, y.qso_a, y.log_b, y.qso_b);
}

class Checker {
  public:
    Checker(CrossResults& results, const CrossRules& rules) : r_(results), rules_(rules) {}

    void run() {
        index_logs();
        match_pairs();
        match_busted_calls();
        choose_counting();
        classify();
        rank();
    }

  private:
    CrossResults& r_;
    const CrossRules& rules_;
    std::unordered_map<std::string, std::uint32_t> call_ids_;
    std::vector<std::string_view> call_texts_;  // by id, owned by call_ids_
    std::vector<std::uint32_t> band_of_;        // of each log
    std::vector<std::uint32_t> own_call_;       // of each log
    std::vector<std::vector<std::uint32_t>> qso_call_;
    std::vector<std::vector<Entry>> index_;
    std::vector<std::vector<bool>> dupe_;
    std::vector<std::vector<Link>> links_;
    std::unordered_map<std::uint64_t, std::uint32_t> log_of_;  // (band, call) -> log
    std::unordered_map<std::uint64_t, std::int64_t> holders_;  // (band, call) -> logs holding it
    std::unordered_map<std::string, std::vector<std::uint32_t>> near_calls_;

    static std::uint64_t key(std::uint32_t band, std::uint32_t call) {
        return (static_cast<std::uint64_t>(band) << 32) | call;
    }

    std::uint32_t call_id(std::string_view text) {
        std::string name = upper_cased(text);
        const auto [at, added] =
            call_ids_.try_emplace(std::move(name), static_cast<std::uint32_t>(call_texts_.size()));
        if (added)
            call_texts_.push_back(at->first);
        return at->second;
    }

    std::uint32_t find_log(std::uint32_t band, std::uint32_t call) const {
        const auto at = log_of_.find(key(band, call));
        return at == log_of_.end() ? kNone : at->second;
    }

    // The QSOs of `log` with `call`, earliest first.
    std::pair<const Entry*, const Entry*> group(std::uint32_t log, std::uint32_t call) const {
        const std::vector<Entry>& index = index_[log];
        const auto range =
            std::equal_range(index.begin(), index.end(), Entry{call, 0},
                             [](const Entry& x, const Entry& y) { return x.call < y.call; });
        return {index.data() + (range.first - index.begin()),
                index.data() + (range.second - index.begin())};
    }

    const CrossQso& qso(std::uint32_t log, std::uint32_t q) const { return r_.logs[log].qsos[q]; }

    std::int64_t apart(std::uint32_t la, std::uint32_t qa, std::uint32_t lb,
                       std::uint32_t qb) const {
        const std::int64_t d = qso(la, qa).minute - qso(lb, qb).minute;
        return d < 0 ? -d : d;
    }

    void index_logs() {
        const std::size_t n = r_.logs.size();
        std::unordered_map<std::string, std::uint32_t> bands;
        band_of_.resize(n);
        own_call_.resize(n);
        qso_call_.resize(n);
        index_.resize(n);
        dupe_.resize(n);
        links_.resize(n);
        for (std::uint32_t l = 0; l < n; ++l) {
            const CrossLog& log = r_.logs[l];
            band_of_[l] =
                bands.try_emplace(log.band, static_cast<std::uint32_t>(bands.size())).first->second;
            own_call_[l] = call_id(log.call);
            log_of_.emplace(key(band_of_[l], own_call_[l]), l);
            std::vector<std::uint32_t>& calls = qso_call_[l];
            calls.resize(log.qsos.size(), kNone);
            std::vector<Entry>& index = index_[l];
            index.reserve(log.qsos.size());
            for (std::uint32_t q = 0; q < log.qsos.size(); ++q) {
                if (!log.qsos[q].readable)
                    continue;
                calls[q] = call_id(log.text(log.qsos[q].call));
                index.push_back(Entry{calls[q], q});
            }
            std::sort(index.begin(), index.end(), [&log](const Entry& x, const Entry& y) {
                return std::tie(x.call, log.qsos[x.qso].minute, x.qso) <
                       std::tie(y.call, log.qsos[y.qso].minute, y.qso);
            });
            dupe_[l].assign(log.qsos.size(), false);
            links_[l].assign(log.qsos.size(), Link{});
            for (std::size_t i = 0; i < index.size(); ++i)
                if (i == 0 || index[i].call != index[i - 1].call)
                    ++holders_[key(band_of_[l], index[i].call)];
        }
        // Each call sent in under itself and each of its deletions, for the
        // calls one character off.
        for (std::uint32_t l = 0; l < n; ++l) {
            const std::string& call = r_.logs[l].call;
            const std::string band = std::to_string(band_of_[l]) + ' ';
            near_calls_[band + call].push_back(l);
            for (std::size_t i = 0; i < call.size(); ++i)
                near_calls_[band + call.substr(0, i) + call.substr(i + 1)].push_back(l);
        }
    }

    // Links each pair of QSOs of two logs with each other, nearest in time
    // first, each QSO once.
    void link(std::vector<Candidate>& candidates, bool wrong_call) {
        std::sort(candidates.begin(), candidates.end(), earlier);
        for (const Candidate& c : candidates) {
            Link& a = links_[c.log_a][c.qso_a];
            Link& b = links_[c.log_b][c.qso_b];
            if (a.log != kNone || b.log != kNone)
                continue;
            a = Link{c.log_b, c.qso_b, wrong_call};
            b = Link{c.log_a, c.qso_a, false};
        }
    }

    void match_pairs() {
        std::vector<Candidate> candidates;
        for (std::uint32_t la = 0; la < r_.logs.size(); ++la) {
            const std::vector<Entry>& index = index_[la];
            for (std::size_t i = 0; i < index.size();) {
                std::size_t end = i;
                while (end < index.size() && index[end].call == index[i].call) ++end;
                const std::uint32_t lb = find_log(band_of_[la], index[i].call);
                if (lb != kNone && la < lb) {
                    candidates.clear();
                    const auto [first, last] = group(lb, own_call_[la]);
                    for (std::size_t k = i; k < end; ++k)
                        for (const Entry* e = first; e != last; ++e)
                            if (const std::int64_t d = apart(la, index[k].qso, lb, e->qso);
                                d <= rules_.minutes)
                                candidates.push_back(Candidate{d, la, index[k].qso, lb, e->qso});
                    link(candidates, false);
                }
                i = end;
            }
        }
    }

    // The logs whose call is one character off `call`, on `band`.
    void near_logs(std::uint32_t band, std::string_view call, std::vector<std::uint32_t>& logs) {
        logs.clear();
        const std::string prefix = std::to_string(band) + ' ';
        const auto add = [&](const std::string& variant) {
            const auto at = near_calls_.find(variant);
            if (at == near_calls_.end())
                return;
            for (const std::uint32_t l : at->second)
                if (one_character_apart(call, r_.logs[l].call))
                    logs.push_back(l);
        };
        add(prefix + std::string(call));
        for (std::size_t i = 0; i < call.size(); ++i)
            add(prefix + std::string(call.substr(0, i)) + std::string(call.substr(i + 1)));
        std::sort(logs.begin(), logs.end());
        logs.erase(std::unique(logs.begin(), logs.end()), logs.end());
    }

    // A QSO with a call that was not sent in, whose time and numbers match a
    // QSO of a log one character off it, is that station's, with its call
    // busted.
    void match_busted_calls() {
        std::vector<Candidate> candidates;
        std::vector<std::uint32_t> logs;
        for (std::uint32_t la = 0; la < r_.logs.size(); ++la) {
            const CrossLog& a = r_.logs[la];
            const std::vector<Entry>& index = index_[la];
            for (std::size_t i = 0; i < index.size();) {
                std::size_t end = i;
                while (end < index.size() && index[end].call == index[i].call) ++end;
                if (find_log(band_of_[la], index[i].call) == kNone) {
                    near_logs(band_of_[la], call_texts_[index[i].call], logs);
                    for (const std::uint32_t lb : logs) {
                        if (lb == la)
                            continue;
                        const CrossLog& b = r_.logs[lb];
                        const auto [first, last] = group(lb, own_call_[la]);
                        for (std::size_t k = i; k < end; ++k) {
                            const CrossQso& q = a.qsos[index[k].qso];
                            for (const Entry* e = first; e != last; ++e) {
                                const CrossQso& other = b.qsos[e->qso];
                                const std::int64_t d = apart(la, index[k].qso, lb, e->qso);
                                if (d <= rules_.minutes &&
                                    same_number(a.text(q.received_number),
                                                b.text(other.sent_number)) &&
                                    same_number(a.text(q.sent_number),
                                                b.text(other.received_number)))
                                    candidates.push_back(
                                        Candidate{d, la, index[k].qso, lb, e->qso});
                            }
                        }
                    }
                }
                i = end;
            }
        }
        // Only QSOs left unmatched by their own calls take part.
        std::erase_if(candidates,
                      [this](const Candidate& c) { return links_[c.log_b][c.qso_b].log != kNone; });
        link(candidates, true);
    }

    // Of a log's QSOs with one station, one counts and the others are
    // duplicates: the one matched with the other log by its call, and of
    // several the pair of the earliest times, which both logs choose alike;
    // else the earliest matched through a busted call; else the earliest.
    void choose_counting() {
        for (std::uint32_t l = 0; l < r_.logs.size(); ++l) {
            const std::vector<Entry>& index = index_[l];
            for (std::size_t i = 0; i < index.size();) {
                std::size_t end = i;
                while (end < index.size() && index[end].call == index[i].call) ++end;
                std::size_t chosen = i;
                std::tuple<int, std::int64_t, std::uint32_t> best{3, 0, 0};
                for (std::size_t k = i; k < end; ++k) {
                    const std::uint32_t q = index[k].qso;
                    const Link& link = links_[l][q];
                    std::tuple<int, std::int64_t, std::uint32_t> rank{2, 0, 0};
                    if (link.log != kNone && !link.wrong_call &&
                        !links_[link.log][link.qso].wrong_call)
                        rank = {0, qso(l, q).minute + qso(link.log, link.qso).minute,
                                l < link.log ? q : link.qso};
                    else if (link.log != kNone)
                        rank = {1, 0, 0};
                    if (rank < best) {
                        best = rank;
                        chosen = k;
                    }
                }
                for (std::size_t k = i; k < end; ++k) dupe_[l][index[k].qso] = k != chosen;
                i = end;
            }
        }
    }

    // The points from a log's station to a locator; 0 for no locator.
    static std::int64_t points_to(const CrossLog& log, std::string_view locator) {
        MaidenheadCell cell;
        if (!contest_cell(locator, cell))
            return 0;
        return contest_points(contest_distance_km(log.station, cell));
    }

    QsoVerdict judge(std::uint32_t la, std::uint32_t q) const {
        const CrossLog& a = r_.logs[la];
        const CrossQso& mine = a.qsos[q];
        QsoVerdict v;
        if (!mine.readable)
            return v;
        const Link& link = links_[la][q];
        if (link.log != kNone) {
            v.other_log = link.log;
            v.other_qso = link.qso;
        }
        const std::string_view locator = a.text(mine.received_locator);
        if (dupe_[la][q]) {
            v.kind = QsoClass::duplicate;
            v.points = -rules_.dupe_penalty * points_to(a, locator);
            return v;
        }
        if (link.log != kNone) {
            const CrossLog& b = r_.logs[link.log];
            const CrossQso& theirs = b.qsos[link.qso];
            if (link.wrong_call)
                v.kind = QsoClass::busted_call;
            else if (!equal_in_any_case(locator, b.locator))
                v.kind = QsoClass::busted_locator;
            else if (!same_number(a.text(mine.received_number), b.text(theirs.sent_number)))
                v.kind = QsoClass::busted_number;
            else if (!equal_in_any_case(a.text(mine.received_report), b.text(theirs.sent_report)))
                v.kind = QsoClass::busted_report;
            else {
                v.kind = QsoClass::confirmed;
                v.points = contest_points(contest_distance_km(a.station, b.station));
            }
            return v;
        }
        const std::uint32_t call = qso_call_[la][q];
        const std::uint32_t lb = find_log(band_of_[la], call);
        if (lb != kNone) {
            v.other_log = lb;
            v.kind = QsoClass::not_in_log;
            if (lb == la)
                return v;
            const auto [first, last] = group(lb, own_call_[la]);
            std::int64_t nearest = -1;
            for (const Entry* e = first; e != last; ++e)
                if (const std::int64_t d = apart(la, q, lb, e->qso); nearest < 0 || d < nearest) {
                    nearest = d;
                    v.other_qso = e->qso;
                }
            if (nearest >= 0)
                v.kind = QsoClass::time;
            return v;
        }
        v.logs_holding = holders_.at(key(band_of_[la], call)) - 1;
        v.kind = v.logs_holding > 0 ? QsoClass::unchecked : QsoClass::unique;
        MaidenheadCell cell;
        if (!contest_cell(locator, cell))
            v.kind = QsoClass::bad_locator;
        else if (v.kind == QsoClass::unchecked || !rules_.void_uniques)
            v.points = contest_points(contest_distance_km(a.station, cell));
        return v;
    }

    void classify() {
        r_.verdicts.resize(r_.logs.size());
        r_.stations.resize(r_.logs.size());
        for (std::uint32_t l = 0; l < r_.logs.size(); ++l) {
            const CrossLog& log = r_.logs[l];
            std::vector<QsoVerdict>& verdicts = r_.verdicts[l];
            StationResult& s = r_.stations[l];
            s.log = l;
            verdicts.resize(log.qsos.size());
            for (std::uint32_t q = 0; q < log.qsos.size(); ++q) {
                const QsoVerdict& v = verdicts[q] = judge(l, q);
                ++s.classes[static_cast<int>(v.kind)];
                s.checked_score += v.points;
                if (v.points <= 0)
                    continue;
                ++s.valid;
                if (s.odx_qso == kNoLog || v.points > s.odx_km + 1) {
                    s.odx_qso = q;
                    s.odx_km = v.points - 1;
                }
            }
            if (s.odx_qso != kNoLog) {
                const QsoVerdict& v = verdicts[s.odx_qso];
                s.odx_locator = v.kind == QsoClass::confirmed
                                    ? r_.logs[v.other_log].locator
                                    : upper_cased(log.text(log.qsos[s.odx_qso].received_locator));
            }
        }
    }

    void rank() {
        const std::vector<CrossLog>& logs = r_.logs;
        std::sort(r_.stations.begin(), r_.stations.end(),
                  [&logs](const StationResult& x, const StationResult& y) {
                      const CrossLog& a = logs[x.log];
                      const CrossLog& b = logs[y.log];
                      return std::tie(a.band, a.section, y.checked_score, a.call) <
                             std::tie(b.band, b.section, x.checked_score, b.call);
                  });
        std::size_t first = 0;  // of the table of band and section
        for (std::size_t i = 0; i < r_.stations.size(); ++i) {
            StationResult& s = r_.stations[i];
            const CrossLog& log = logs[s.log];
            if (i == 0 || logs[r_.stations[i - 1].log].band != log.band ||
                logs[r_.stations[i - 1].log].section != log.section)
                first = i;
            s.rank = i > first && r_.stations[i - 1].checked_score == s.checked_score
                         ? r_.stations[i - 1].rank
                         : static_cast<std::int64_t>(i - first) + 1;
        }
    }
};

}  // namespace

std::string normalised_band(std::string_view pband) {
    std::string text;
    for (const char c : pband)
        if (!blank(c))
            text += c == ',' ? '.' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    std::size_t digits = 0;
    while (digits < text.size() &&
           ((text[digits] >= '0' && text[digits] <= '9') || text[digits] == '.'))
        ++digits;
    const std::string_view unit = std::string_view(text).substr(digits);
    double mhz = 0;
    if (digits > 0) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + digits, mhz);
        if (error != std::errc{} || end != text.data() + digits)
            digits = 0;
    }
    if (digits > 0) {
        for (const Band& band : kBands) {
            if (unit == "m" || unit == "cm" || unit == "mm") {
                if (text == band.wavelength)
                    return std::string(band.name);
                continue;
            }
            const double scale = unit == "ghz" ? 1000 : unit == "khz" ? 0.001 : 1;
            if ((unit.empty() || unit == "mhz" || unit == "ghz" || unit == "khz") &&
                mhz * scale >= band.lowest_mhz && mhz * scale <= band.highest_mhz)
                return std::string(band.name);
        }
    }
    return upper_cased(trimmed_text(pband));
}

bool read_cross_log(CrossLog& log, std::string& problem) {
    EdiLog edi;
    if (!read_edi(log.bytes, edi)) {
        problem = cross_text::kNotReg1test;
        return false;
    }
    log.header_line = edi.header_line;
    log.skipped = edi.skipped;
    log.call = upper_cased(header(log, edi, "PCALL"));
    if (log.call.empty()) {
        problem = cross_text::kNoCall;
        return false;
    }
    const std::string band = header(log, edi, "PBAND");
    if (band.empty()) {
        problem = cross_text::kNoBand;
        return false;
    }
    log.band = normalised_band(band);
    log.locator = upper_cased(header(log, edi, "PWWLO"));
    if (!contest_cell(log.locator, log.station)) {
        std::string shown;
        append_shown(shown, log.locator);
        problem = filled(cross_text::kBadLocator, {shown});
        return false;
    }
    log.section = header(log, edi, "PSECT");
    log.claimed_score = whole(header(log, edi, "CTOSC"));
    log.claimed_qso_points = whole(header(log, edi, "CQSOP"));
    log.qsos.clear();
    if (edi.records_line == 0)
        return true;
    for (std::size_t i = edi.records_line + 1; i < edi.records_end; ++i) {
        if (trimmed_text(log.text(edi.lines[i])).empty())
            continue;
        EdiSpan field[kEdiFields];
        const int count = split_edi_fields(log.bytes, edi.lines[i], field, kEdiFields);
        CrossQso q;
        q.line = i;
        if (count <= kEdiPoints) {
            q.readable = false;
            log.qsos.push_back(q);
            continue;
        }
        for (int f = 0; f < count; ++f) field[f] = trimmed(log.bytes, field[f]);
        q.date = field[kEdiDate];
        q.time = field[kEdiTime];
        q.call = field[kEdiCall];
        q.sent_report = field[kEdiSentRst];
        q.sent_number = field[kEdiSentNumber];
        q.received_report = field[kEdiReceivedRst];
        q.received_number = field[kEdiReceivedNumber];
        q.received_locator = field[kEdiReceivedLocator];
        q.claimed_points = whole(log.text(field[kEdiPoints]));
        q.readable =
            read_minute(log.text(q.date), log.text(q.time), q.minute) && !log.text(q.call).empty();
        log.qsos.push_back(q);
    }
    return true;
}

std::string_view class_name(QsoClass kind) {
    switch (kind) {
        case QsoClass::confirmed:
            return "confirmed";
        case QsoClass::busted_locator:
            return "busted locator";
        case QsoClass::busted_number:
            return "busted number";
        case QsoClass::busted_report:
            return "busted report";
        case QsoClass::time:
            return "time";
        case QsoClass::not_in_log:
            return "NIL";
        case QsoClass::busted_call:
            return "busted call";
        case QsoClass::unique:
            return "unique";
        case QsoClass::unchecked:
            return "unchecked";
        case QsoClass::duplicate:
            return "duplicate";
        case QsoClass::bad_locator:
            return "bad locator";
        case QsoClass::unreadable:
            return "unreadable";
    }
    return "unreadable";
}

bool one_character_apart(std::string_view a, std::string_view b) {
    if (a.size() > b.size())
        std::swap(a, b);
    if (b.size() - a.size() > 1)
        return false;
    std::size_t i = 0;
    while (i < a.size() && upper(a[i]) == upper(b[i])) ++i;
    if (a.size() == b.size()) {
        if (i == a.size())
            return false;
        ++i;
        return equal_in_any_case(a.substr(i), b.substr(i));
    }
    return equal_in_any_case(a.substr(i), b.substr(i + 1));
}

bool same_number(std::string_view a, std::string_view b) {
    a = trimmed_text(a);
    b = trimmed_text(b);
    if (all_digits(a) && all_digits(b)) {
        while (a.size() > 1 && a.front() == '0') a.remove_prefix(1);
        while (b.size() > 1 && b.front() == '0') b.remove_prefix(1);
        return a == b;
    }
    return equal_in_any_case(a, b);
}

CrossResults cross_check(std::vector<CrossLog> logs, const CrossRules& rules) {
    CrossResults results;
    std::sort(logs.begin(), logs.end(), [](const CrossLog& x, const CrossLog& y) {
        return std::tie(x.band, x.call, x.name, x.bytes) <
               std::tie(y.band, y.call, y.name, y.bytes);
    });
    for (CrossLog& log : logs) {
        if (!results.logs.empty() && results.logs.back().band == log.band &&
            results.logs.back().call == log.call) {
            std::string call;
            append_shown(call, log.call);
            results.refused.push_back(RefusedLog{
                log.name,
                filled(cross_text::kSecondLog, {call, log.band, results.logs.back().name})});
            continue;
        }
        results.logs.push_back(std::move(log));
    }
    std::sort(results.refused.begin(), results.refused.end(),
              [](const RefusedLog& x, const RefusedLog& y) { return x.name < y.name; });
    Checker(results, rules).run();
    return results;
}

}  // namespace wwl
