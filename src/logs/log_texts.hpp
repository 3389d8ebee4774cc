// The texts of the log scans: findings, summaries and messages, in one
// place, each whole with a {} where each value goes (filled()).
#pragma once

#include <string_view>

namespace wwl::log_text {

// ---- ADIF ----------------------------------------------------------------------
// The head every finding about a record begins with: its number, and its
// CALL and QSO_DATE when it has them.
inline constexpr std::string_view kRecord = "record {}: ";
inline constexpr std::string_view kRecordCall = "record {}, CALL {}: ";
inline constexpr std::string_view kRecordDate = "record {}, QSO_DATE {}: ";
inline constexpr std::string_view kRecordCallDate = "record {}, CALL {}, QSO_DATE {}: ";

// A field's name (a locator and its extension: GRIDSQUARE+GRIDSQUARE_EXT),
// and its value.
inline constexpr std::string_view kNotALocator =
    "{} \"{}\" is not a locator: 2, 4, 6, 8, 10 or 12 characters";
inline constexpr std::string_view kExtWithout = "{} \"{}\" extends only a locator of 8 characters";
// The field's tag: <COMMENT:40>.
inline constexpr std::string_view kOverrun = "the length of {} runs past the end of the file";
inline constexpr std::string_view kNoEor = "no <EOR> at the end of the file";
// How many field names stand without their brackets, and the first few:
// OPERATOR:6, GRIDSQUARE:6.
inline constexpr std::string_view kNoEorBareNames =
    "no <EOR> at the end of the file: {} field names stand without their < >, as {}";
inline constexpr std::string_view kLongerThan =
    "longer than {} bytes, the longest record this pass reads: it is written as it came";
inline constexpr std::string_view kMoreFields =
    "more than {} fields, the most of a record this pass reads: it is written as it came";
inline constexpr std::string_view kUnsureEnd =
    "{} ends at no tag, in bytes or in characters: the record is left as it is";
inline constexpr std::string_view kGivenTwice =
    "{} is given twice, \"{}\" and \"{}\": the record is left as it is";
// LAT "N041 43.750" and LON "W072 42.500" of a record, and the cell
// of its locator they lie outside of.
inline constexpr std::string_view kOutsideCell = "{} \"{}\" and {} \"{}\" lie outside {}";
inline constexpr std::string_view kDisagrees = "DISTANCE \"{}\" disagrees with the computed {} km";

// Of the whole log, after its records.
inline constexpr std::string_view kNoRecord = "no ADI record in the log: nothing filled in";
inline constexpr std::string_view kAdxLog =
    "no ADI record in the log: it is ADX, ADIF written as XML, which this pass does not read";
inline constexpr std::string_view kNoStation =
    "records without a station locator (MY_GRIDSQUARE or --station), so without DISTANCE: {}";
inline constexpr std::string_view kNoGeodesic =
    "this build computes no distance (it has no GeographicLib): no DISTANCE filled in";

inline constexpr std::string_view kAdifSummary =
    "records: {}\n"
    "records with a locator: {}\n"
    "squares worked: {}\n"
    "longest: {}\n";
// The squares of one band, the bands one after the other with ", ".
inline constexpr std::string_view kBandSquares = "{} {}";
inline constexpr std::string_view kSummaryNoBand = "no BAND";
inline constexpr std::string_view kSummaryLongest = "{} km, {}";
inline constexpr std::string_view kSummaryNone = "none";

// ---- REG1TEST ------------------------------------------------------------------
// The head every finding about a line begins with: its number, and the
// call of its QSO when it has one.
inline constexpr std::string_view kLine = "line {}: ";
inline constexpr std::string_view kLineCall = "line {}, {}: ";

inline constexpr std::string_view kNotReg1test = "not a REG1TEST log: no [REG1TEST;1] line";
inline constexpr std::string_view kSkippedBeforeHeader =
    "line {}: the log starts here; {} lines of other text before it are skipped\n";
inline constexpr std::string_view kStationLocator = "PWWLo \"{}\" is not a locator of 6 characters";
inline constexpr std::string_view kNotAQso = "not a QSO record: fewer than 11 fields";
inline constexpr std::string_view kRcvdWwl = "Rcvd-WWL \"{}\" is not a locator of 6 characters";
inline constexpr std::string_view kPoints = "QSO-Points \"{}\", computed {}";
inline constexpr std::string_view kDupePoints = "a duplicate that claims points: QSO-Points \"{}\"";
// A header key (CQSOs, CODXC), what it claims and what it should.
inline constexpr std::string_view kHeaderClaims = "{} claims \"{}\", computed {}";
inline constexpr std::string_view kHeaderMissing = "{} is missing from the header";
inline constexpr std::string_view kRecordCount =
    "[QSORecords;N] says \"{}\", and {} QSO lines follow";

inline constexpr std::string_view kEdiSummary =
    "QSOs: {}, valid: {}\n"
    "points: claimed {} in the QSO lines, {} in CQSOP, computed {}\n"
    "total score (CToSc): claimed {}, computed {}\n"
    "best DX (CODXC): {}\n";
// The call, the locator and the km of the best DX; or kSummaryNone.
inline constexpr std::string_view kSummaryBestDx = "{} {} {} km";

// ---- Usage ---------------------------------------------------------------------
// The path (or kStandardInput) and why.
inline constexpr std::string_view kCannotRead = "cannot read {}: {}";
inline constexpr std::string_view kStandardInput = "the standard input";
// The path, and why it is no contest log (kNotReg1test, kStationLocator).
inline constexpr std::string_view kNoContestLog = "{}: {}";
inline constexpr std::string_view kCheckOrFix = "--check and --fix go not together";
inline constexpr std::string_view kOneFile = "one log at a time";
inline constexpr std::string_view kFileMissing = "a log file is missing";
inline constexpr std::string_view kHomeStation =
    "records without MY_GRIDSQUARE are measured from the home station, {} ({})";
inline constexpr std::string_view kBadStation =
    "\"{}\" is not a locator: 2, 4, 6, 8, 10 or 12 characters";

}  // namespace wwl::log_text
