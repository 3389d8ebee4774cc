// The cross-check of a contest: every REG1TEST log sent in, each QSO held
// to the other station's log. Logs of one band are one contest; on it each
// QSO is confirmed, busted (locator, number, report or call), out of time,
// not in the other log, unique, unchecked or a duplicate, and scored by the
// IARU Region 1 rule from the station's locator to the one the other
// station sent. Bytes in, results out: no I/O.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "grid/maidenhead.hpp"
#include "logs/edi.hpp"

namespace wwl {

// A QSO line of a log, its fields as spans of the log's bytes, trimmed.
struct CrossQso {
    std::size_t line = 0;     // its line in the log, from 0
    std::int64_t minute = 0;  // minutes since 2000-01-01 00:00 UTC
    EdiSpan date;
    EdiSpan time;
    EdiSpan call;
    EdiSpan sent_report;
    EdiSpan sent_number;
    EdiSpan received_report;
    EdiSpan received_number;
    EdiSpan received_locator;
    std::int64_t claimed_points = 0;  // its QSO-Points, 0 when it has none
    bool readable = true;             // 11 fields or more, a date and a time
};

struct CrossLog {
    std::string name;     // what the log was given as (a path)
    std::string bytes;    // the whole log, which the spans point into
    std::string call;     // PCall, upper-cased
    std::string locator;  // PWWLo, upper-cased
    MaidenheadCell station;
    std::string band;                     // PBand, normalised: "144 MHz"
    std::string section;                  // PSect as it is, trimmed; empty when it has none
    std::int64_t claimed_score = 0;       // CToSc
    std::int64_t claimed_qso_points = 0;  // CQSOP
    std::vector<CrossQso> qsos;
    std::size_t header_line = 0;  // the [REG1TEST;1] line, from 0
    std::size_t skipped = 0;      // the lines before it that are not blank (a mail's)

    std::string_view text(EdiSpan span) const { return edi_text(bytes, span); }
};

// The band that a PBand names: "144 MHz", "145 MHz", "144", "2m" are
// "144 MHz"; a band it does not know is its text, trimmed and upper-cased.
std::string normalised_band(std::string_view pband);

// Reads `log.bytes` into the rest of `log`. False, with `problem` saying
// why, when it is no REG1TEST log or has no PCall, PBand or locator of six
// characters.
bool read_cross_log(CrossLog& log, std::string& problem);

enum class QsoClass {
    confirmed,
    busted_locator,
    busted_number,
    busted_report,
    time,
    not_in_log,
    busted_call,
    unique,
    unchecked,
    duplicate,
    bad_locator,  // no locator of six characters, and nothing else said of it
    unreadable,   // not a QSO line: fewer than 11 fields, or no date and time
};
inline constexpr int kQsoClasses = 12;

// Its name in the reports and the JSON: "busted locator", "NIL".
std::string_view class_name(QsoClass kind);

struct CrossRules {
    std::int64_t minutes = 10;  // the time tolerance, either way
    bool void_uniques = false;
    std::int64_t dupe_penalty = 0;  // a duplicate deducts this many times its points
};

inline constexpr std::size_t kNoLog = static_cast<std::size_t>(-1);

struct QsoVerdict {
    QsoClass kind = QsoClass::unreadable;
    std::int64_t points = 0;         // what it counts: negative for a penalty
    std::size_t other_log = kNoLog;  // the log of the other station, or the busted call's
    std::size_t other_qso = kNoLog;  // its QSO matched with this one, or the nearest
    std::int64_t logs_holding = 0;   // an unchecked call: how many other logs hold it
};

struct StationResult {
    std::size_t log = 0;
    std::int64_t rank = 0;  // within its band and section, 1 the best
    std::int64_t checked_score = 0;
    std::int64_t valid = 0;  // the QSOs that count
    std::int64_t classes[kQsoClasses] = {};
    std::size_t odx_qso = kNoLog;  // the QSO of most points that counts
    std::string odx_locator;       // the locator it counts to
    std::int64_t odx_km = 0;
};

// A log left out, and why.
struct RefusedLog {
    std::string name;
    std::string reason;
};

struct CrossResults {
    std::vector<CrossLog> logs;                     // by band and call
    std::vector<std::vector<QsoVerdict>> verdicts;  // of each log, one for each of its QSOs
    std::vector<StationResult> stations;            // of each log; by band, section and rank
    std::vector<RefusedLog> refused;                // a second log of a call on a band
};

// Cross-checks `logs` (read by read_cross_log). The results are the same
// whatever their order. A second log of the same call on a band is left out.
CrossResults cross_check(std::vector<CrossLog> logs, const CrossRules& rules);

// Whether two calls differ by one character changed, inserted or deleted.
bool one_character_apart(std::string_view a, std::string_view b);

// Serial numbers alike as numbers ("011" is "11"), other texts alike in any
// case.
bool same_number(std::string_view a, std::string_view b);

}  // namespace wwl
