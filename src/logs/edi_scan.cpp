#include "logs/edi_scan.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

#include "grid/contest.hpp"
#include "grid/maidenhead.hpp"
#include "logs/edi.hpp"
#include "logs/log_texts.hpp"
#include "logs/log_words.hpp"
#include "process/message.hpp"
#include "text/message_text.hpp"

namespace wwl {

namespace {

// Of a text from the log, a finding shows at most this many bytes.
constexpr int kContestLength = 6;
// A claimed number beyond this is no number: no contest comes near it, and
// sums and products of such numbers stay within 64 bits.
constexpr std::int64_t kLargestClaim = 1000000000;
constexpr std::int64_t kLargestMultiplier = 1000;

struct Edit {
    EdiSpan span;  // replaced by `text`
    std::string text;
};

struct EdiState {
    std::string_view bytes;
    const EdiLog& log;
    LogSink& err;
    EdiTotals& totals;
    std::vector<Edit> edits;
};

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A whole number, within `largest` each way: the parts a total is made of
// are bounded so that it stays within 64 bits; a claimed total is compared
// with the computed one, whatever its size.
bool read_whole(std::string_view text, std::int64_t& value, std::int64_t largest = kLargestClaim) {
    text = trimmed(text);
    value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size() &&
           value <= largest && value >= -largest;
}

// An empty number is none: 0.
bool read_claim(std::string_view text, std::int64_t& value) {
    value = 0;
    return trimmed(text).empty() || read_whole(text, value);
}

// A finding's line on the error sink: the head that names its line (none
// for the header as a whole), then the finding.
void write_finding(EdiState& s, std::string_view head, std::string_view finding) {
    write_finding_line(s.err, head, finding);
    ++s.totals.findings;
}

// "line N, CALL: " of the line at index `line`, without CALL when it is empty.
std::string line_head(std::size_t line, std::string_view call = {}) {
    const std::string number = std::to_string(line + 1);
    return call.empty() ? filled(log_text::kLine, {number})
                        : filled(log_text::kLineCall, {number, shown(call)});
}

void replace(EdiState& s, EdiSpan span, std::string text) {
    s.edits.push_back(Edit{span, std::move(text)});
}

void check_qso(EdiState& s, std::size_t line, const MaidenheadCell& station) {
    EdiSpan field[kEdiFields];
    const int count = split_edi_fields(s.bytes, s.log.lines[line], field, kEdiFields);
    ++s.totals.qsos;
    if (count <= kEdiPoints) {
        write_finding(s, line_head(line), log_text::kNotAQso);
        return;
    }
    const std::string_view call = edi_text(s.bytes, field[kEdiCall]);
    const std::string_view locator = trimmed(edi_text(s.bytes, field[kEdiReceivedLocator]));
    const std::string_view claimed_text = edi_text(s.bytes, field[kEdiPoints]);
    std::int64_t claimed = 0;
    const bool claim_read = read_claim(claimed_text, claimed);
    if (claim_read)
        s.totals.claimed_points += claimed;
    const bool dupe =
        count > kEdiDupe && equal_in_any_case(trimmed(edi_text(s.bytes, field[kEdiDupe])), "D");
    MaidenheadCell cell;
    std::int64_t computed = 0;
    if (dupe) {
        if (!claim_read || claimed != 0)
            write_finding(s, line_head(line, call),
                          filled(log_text::kDupePoints, {shown(claimed_text)}));
    } else if (locator.size() != static_cast<std::size_t>(kContestLength) ||
               decode_maidenhead(locator, cell) != MaidenheadFault::none) {
        write_finding(s, line_head(line, call), filled(log_text::kRcvdWwl, {shown(locator)}));
    } else {
        computed = contest_points(contest_distance_km(station, cell));
        ++s.totals.valid;
        if (computed > s.totals.best_km || s.totals.best_call.empty()) {
            s.totals.best_km = computed;
            s.totals.best_call = call;
            s.totals.best_locator = locator;
        }
    }
    s.totals.computed_points += computed;
    if (claim_read && claimed == computed)
        return;
    if (!dupe)
        write_finding(s, line_head(line, call),
                      filled(log_text::kPoints, {shown(claimed_text), std::to_string(computed)}));
    std::string text;
    append_number(text, computed);
    replace(s, field[kEdiPoints], std::move(text));
}

// A header total: reported and replaced when it claims another value.
void check_total(EdiState& s, std::string_view key, std::string_view shown_key,
                 std::int64_t computed, bool first_subfield = false) {
    std::size_t line = 0;
    EdiSpan value;
    if (!find_edi_header(s.bytes, s.log, key, line, value)) {
        write_finding(s, {}, filled(log_text::kHeaderMissing, {shown_key}));
        return;
    }
    if (first_subfield)
        split_edi_fields(s.bytes, value, &value, 1);
    std::int64_t claimed = 0;
    if (read_whole(edi_text(s.bytes, value), claimed, std::numeric_limits<std::int64_t>::max()) &&
        claimed == computed)
        return;
    write_finding(s, line_head(line),
                  filled(log_text::kHeaderClaims,
                         {shown_key, shown(edi_text(s.bytes, value)), std::to_string(computed)}));
    std::string text;
    append_number(text, computed);
    replace(s, value, std::move(text));
}

// A header number the scan takes as the log gives it: a bonus or a
// multiplier, within `largest` each way; or a claimed total, whatever its
// size.
std::int64_t claimed_number(const EdiState& s, std::string_view key, int subfield,
                            std::int64_t otherwise, std::int64_t largest = kLargestClaim) {
    std::size_t line = 0;
    EdiSpan value;
    EdiSpan parts[3];
    std::int64_t number = otherwise;
    if (find_edi_header(s.bytes, s.log, key, line, value) &&
        split_edi_fields(s.bytes, value, parts, 3) > subfield &&
        read_whole(edi_text(s.bytes, parts[subfield]), number, largest))
        return number;
    return otherwise;
}

void check_best_dx(EdiState& s) {
    std::size_t line = 0;
    EdiSpan value;
    if (!find_edi_header(s.bytes, s.log, "CODXC", line, value)) {
        write_finding(s, {}, filled(log_text::kHeaderMissing, {"CODXC"}));
        return;
    }
    if (s.totals.best_call.empty())
        return;
    EdiSpan parts[3];
    std::int64_t km = 0;
    if (split_edi_fields(s.bytes, value, parts, 3) == 3 &&
        equal_in_any_case(trimmed(edi_text(s.bytes, parts[0])), trimmed(s.totals.best_call)) &&
        equal_in_any_case(trimmed(edi_text(s.bytes, parts[1])), s.totals.best_locator) &&
        read_whole(edi_text(s.bytes, parts[2]), km) && km == s.totals.best_km)
        return;
    std::string computed = s.totals.best_call;
    computed += ';';
    computed += s.totals.best_locator;
    computed += ';';
    append_number(computed, s.totals.best_km);
    write_finding(
        s, line_head(line),
        filled(log_text::kHeaderClaims, {"CODXC", shown(edi_text(s.bytes, value)), computed}));
    replace(s, value, std::move(computed));
}

void check_record_count(EdiState& s) {
    std::int64_t said = 0;
    if (s.log.records_line == 0 || s.log.records_count.end == 0 ||
        (read_whole(edi_text(s.bytes, s.log.records_count), said) && said == s.totals.qsos))
        return;
    write_finding(s, line_head(s.log.records_line),
                  filled(log_text::kRecordCount, {shown(edi_text(s.bytes, s.log.records_count)),
                                                  std::to_string(s.totals.qsos)}));
    std::string text;
    append_number(text, s.totals.qsos);
    replace(s, s.log.records_count, std::move(text));
}

}  // namespace

void run_edi_scan(std::string_view bytes, LogSink& err, std::string& fixed, EdiTotals& totals) {
    totals = EdiTotals{};
    fixed.clear();
    EdiLog log;
    if (!read_edi(bytes, log)) {
        totals.problem = log_text::kNotReg1test;
        return;
    }
    EdiState s{bytes, log, err, totals, {}};
    std::size_t line = 0;
    EdiSpan value;
    MaidenheadCell station;
    const std::string_view station_text = find_edi_header(bytes, log, "PWWLO", line, value)
                                              ? trimmed(edi_text(bytes, value))
                                              : std::string_view{};
    if (decode_maidenhead(station_text, station) != MaidenheadFault::none ||
        !counts_for_contest(station)) {
        totals.problem = filled(log_text::kStationLocator, {shown(station_text)});
        return;
    }
    totals.readable = true;
    if (log.skipped > 0) {
        write_log(err, std::string(kMessagePrefix) + filled(log_text::kSkippedBeforeHeader,
                                                            {std::to_string(log.header_line + 1),
                                                             std::to_string(log.skipped)}));
    }
    if (find_edi_header(bytes, log, "CQSOP", line, value))
        append_shown(totals.header_points, trimmed(edi_text(bytes, value)));
    if (log.records_line != 0)
        for (std::size_t i = log.records_line + 1; i < log.records_end; ++i)
            if (!trimmed(edi_text(bytes, log.lines[i])).empty())
                check_qso(s, i, station);
    check_record_count(s);
    const std::int64_t bonuses = claimed_number(s, "CWWLB", 0, 0) +
                                 claimed_number(s, "CEXCB", 0, 0) +
                                 claimed_number(s, "CDXCB", 0, 0);
    std::int64_t band_multiplier = claimed_number(s, "CQSOS", 1, 1);
    if (band_multiplier < 0 || band_multiplier > kLargestMultiplier)
        band_multiplier = 1;
    // The points are bounded by the distances, the bonuses and the
    // multiplier by the largest claims: the product stays within 64 bits.
    totals.computed_score = (totals.computed_points + bonuses) * band_multiplier;
    totals.claimed_score =
        claimed_number(s, "CTOSC", 0, 0, std::numeric_limits<std::int64_t>::max());
    check_total(s, "CQSOS", "CQSOs", totals.valid, true);
    check_total(s, "CQSOP", "CQSOP", totals.computed_points);
    check_total(s, "CTOSC", "CToSc", totals.computed_score);
    check_best_dx(s);

    std::stable_sort(s.edits.begin(), s.edits.end(),
                     [](const Edit& a, const Edit& b) { return a.span.begin < b.span.begin; });
    totals.changed = static_cast<std::int64_t>(s.edits.size());
    std::size_t at = 0;
    for (const Edit& edit : s.edits) {
        fixed.append(bytes.substr(at, edit.span.begin - at));
        fixed += edit.text;
        at = edit.span.end;
    }
    fixed.append(bytes.substr(at));
    flush_log(err);
}

void write_edi_summary(const EdiTotals& totals, LogSink& out) {
    const std::string best_dx =
        totals.best_call.empty()
            ? std::string(log_text::kSummaryNone)
            : filled(log_text::kSummaryBestDx, {shown(totals.best_call), shown(totals.best_locator),
                                                std::to_string(totals.best_km)});
    write_log(out,
              filled(log_text::kEdiSummary,
                     {std::to_string(totals.qsos), std::to_string(totals.valid),
                      std::to_string(totals.claimed_points),
                      totals.header_points.empty() ? std::string(log_text::kSummaryNone)
                                                   : totals.header_points,
                      std::to_string(totals.computed_points), std::to_string(totals.claimed_score),
                      std::to_string(totals.computed_score), best_dx}));
    flush_log(out);
}

}  // namespace wwl
