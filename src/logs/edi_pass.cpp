#include "logs/edi_pass.hpp"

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
    std::string line;  // the finding being written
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

// "wwlocator: line N[, CALL C]: "
void begin_finding(EdiState& s, std::size_t line, std::string_view call = {}) {
    s.line = log_text::kProgram;
    s.line += log_text::kLine;
    append_number(s.line, static_cast<std::int64_t>(line + 1));
    if (!call.empty()) {
        s.line += log_text::kCallOfQso;
        append_shown(s.line, call);
    }
    s.line += ": ";
}

void end_finding(EdiState& s) {
    s.line += '\n';
    write_log(s.err, s.line);
    ++s.totals.findings;
}

void replace(EdiState& s, EdiSpan span, std::string text) {
    s.edits.push_back(Edit{span, std::move(text)});
}

void check_qso(EdiState& s, std::size_t line, const MaidenheadCell& station) {
    EdiSpan field[kEdiFields];
    const int count = split_edi_fields(s.bytes, s.log.lines[line], field, kEdiFields);
    ++s.totals.qsos;
    if (count <= kEdiPoints) {
        begin_finding(s, line);
        s.line += log_text::kNotAQso;
        end_finding(s);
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
        if (!claim_read || claimed != 0) {
            begin_finding(s, line, call);
            s.line += log_text::kDupePoints;
            append_shown(s.line, claimed_text);
            s.line += '"';
            end_finding(s);
        }
    } else if (locator.size() != static_cast<std::size_t>(kContestLength) ||
               decode_maidenhead(locator, cell) != MaidenheadFault::none) {
        begin_finding(s, line, call);
        s.line += log_text::kRcvdWwl;
        append_shown(s.line, locator);
        s.line += log_text::kNotSixCharacters;
        end_finding(s);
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
    if (!dupe) {
        begin_finding(s, line, call);
        s.line += log_text::kPoints;
        append_shown(s.line, claimed_text);
        s.line += log_text::kComputed;
        append_number(s.line, computed);
        end_finding(s);
    }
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
        s.line = log_text::kProgram;
        s.line += shown_key;
        s.line += log_text::kHeaderMissing;
        end_finding(s);
        return;
    }
    if (first_subfield)
        split_edi_fields(s.bytes, value, &value, 1);
    std::int64_t claimed = 0;
    if (read_whole(edi_text(s.bytes, value), claimed, std::numeric_limits<std::int64_t>::max()) &&
        claimed == computed)
        return;
    begin_finding(s, line);
    s.line += shown_key;
    s.line += log_text::kHeaderClaims;
    append_shown(s.line, edi_text(s.bytes, value));
    s.line += log_text::kComputed;
    append_number(s.line, computed);
    end_finding(s);
    std::string text;
    append_number(text, computed);
    replace(s, value, std::move(text));
}

// A header number the pass takes as the log gives it: a bonus or a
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
        s.line = log_text::kProgram;
        s.line += "CODXC";
        s.line += log_text::kHeaderMissing;
        end_finding(s);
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
    begin_finding(s, line);
    s.line += "CODXC";
    s.line += log_text::kHeaderClaims;
    append_shown(s.line, edi_text(s.bytes, value));
    s.line += log_text::kComputed;
    s.line += computed;
    end_finding(s);
    replace(s, value, std::move(computed));
}

void check_record_count(EdiState& s) {
    std::int64_t said = 0;
    if (s.log.records_line == 0 || s.log.records_count.end == 0 ||
        (read_whole(edi_text(s.bytes, s.log.records_count), said) && said == s.totals.qsos))
        return;
    begin_finding(s, s.log.records_line);
    s.line += log_text::kRecordCount;
    append_shown(s.line, edi_text(s.bytes, s.log.records_count));
    s.line += log_text::kRecordCountMiddle;
    append_number(s.line, s.totals.qsos);
    s.line += log_text::kRecordCountEnd;
    end_finding(s);
    std::string text;
    append_number(text, s.totals.qsos);
    replace(s, s.log.records_count, std::move(text));
}

}  // namespace

void run_edi_pass(std::string_view bytes, LogSink& err, std::string& fixed, EdiTotals& totals) {
    totals = EdiTotals{};
    fixed.clear();
    EdiLog log;
    if (!read_edi(bytes, log)) {
        totals.problem = log_text::kNotReg1test;
        return;
    }
    EdiState s{bytes, log, err, totals, {}, {}};
    std::size_t line = 0;
    EdiSpan value;
    MaidenheadCell station;
    const std::string_view station_text = find_edi_header(bytes, log, "PWWLO", line, value)
                                              ? trimmed(edi_text(bytes, value))
                                              : std::string_view{};
    if (decode_maidenhead(station_text, station) != MaidenheadFault::none ||
        !counts_for_contest(station)) {
        totals.problem = log_text::kStationLocator;
        append_shown(totals.problem, station_text);
        totals.problem += log_text::kNotSixCharacters;
        return;
    }
    totals.readable = true;
    if (log.skipped > 0) {
        std::string skipped;
        append_number(skipped, static_cast<std::int64_t>(log.skipped));
        std::string header_line;
        append_number(header_line, static_cast<std::int64_t>(log.header_line + 1));
        write_log(err, std::string(log_text::kProgram) +
                           filled(log_text::kSkippedBeforeHeader, {header_line, skipped}));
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
    std::string text;
    text += log_text::kSummaryQsos;
    append_number(text, totals.qsos);
    text += log_text::kSummaryValid;
    append_number(text, totals.valid);
    text += '\n';
    std::string line_points;
    append_number(line_points, totals.claimed_points);
    std::string computed_points;
    append_number(computed_points, totals.computed_points);
    text += filled(
        log_text::kSummaryPoints,
        {line_points, totals.header_points.empty() ? log_text::kSummaryNone : totals.header_points,
         computed_points});
    text += log_text::kSummaryTotal;
    text += log_text::kSummaryClaimed;
    append_number(text, totals.claimed_score);
    text += log_text::kSummaryComputed;
    append_number(text, totals.computed_score);
    text += '\n';
    text += log_text::kSummaryBestDx;
    if (totals.best_call.empty()) {
        text += log_text::kSummaryNone;
    } else {
        append_shown(text, totals.best_call);
        text += ' ';
        append_shown(text, totals.best_locator);
        text += ' ';
        append_number(text, totals.best_km);
        text += log_text::kKm;
    }
    text += '\n';
    write_log(out, text);
    flush_log(out);
}

}  // namespace wwl
