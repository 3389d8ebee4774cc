// The texts of the log passes: findings, summaries and messages, in one place.
#pragma once

#include <string_view>

#include "process/message.hpp"

namespace wwl::log_text {

inline constexpr std::string_view kProgram = kMessagePrefix;

// ---- ADIF ----------------------------------------------------------------------
inline constexpr std::string_view kRecord = "record ";
inline constexpr std::string_view kCall = ", CALL ";
inline constexpr std::string_view kQsoDate = ", QSO_DATE ";
inline constexpr std::string_view kNotALocator =
    "\" is not a locator: 2, 4, 6, 8, 10 or 12 characters";
inline constexpr std::string_view kExtWithout = "\" extends only a locator of 8 characters";
inline constexpr std::string_view kOverrun = "the length of ";
inline constexpr std::string_view kOverrunEnd = " runs past the end of the file";
inline constexpr std::string_view kNoEor = "no <EOR> at the end of the file";
inline constexpr std::string_view kLongerThan = "longer than ";
inline constexpr std::string_view kLongerThanEnd =
    " bytes, the longest record this pass reads: it is written as it came";
inline constexpr std::string_view kMoreFields = "more than ";
inline constexpr std::string_view kMoreFieldsEnd =
    " fields, the most of a record this pass reads: it is written as it came";
inline constexpr std::string_view kUnsureEnd =
    " ends at no tag, in bytes or in characters: the record is left as it is";
inline constexpr std::string_view kGivenTwice = " is given twice, \"";
inline constexpr std::string_view kGivenTwiceAnd = "\" and \"";
inline constexpr std::string_view kGivenTwiceEnd = "\": the record is left as it is";
inline constexpr std::string_view kDistance = "DISTANCE \"";
inline constexpr std::string_view kDisagrees = "\" disagrees with the computed ";
inline constexpr std::string_view kKm = " km";
inline constexpr std::string_view kNoRecord = "no ADI record in the log: nothing filled in";
inline constexpr std::string_view kAdxLog =
    "no ADI record in the log: it is ADX, ADIF written as XML, which this pass does not read";
inline constexpr std::string_view kNoStation =
    "records without a station locator (MY_GRIDSQUARE or --station), so without DISTANCE: ";
inline constexpr std::string_view kNoGeodesic =
    "this build computes no distance (it has no GeographicLib): no DISTANCE filled in";

inline constexpr std::string_view kSummaryRecords = "records: ";
inline constexpr std::string_view kSummaryLocated = "records with a locator: ";
inline constexpr std::string_view kSummarySquares = "squares worked: ";
inline constexpr std::string_view kSummaryNoBand = "no BAND";
inline constexpr std::string_view kSummaryLongest = "longest: ";
inline constexpr std::string_view kSummaryNone = "none";

// ---- REG1TEST ------------------------------------------------------------------
inline constexpr std::string_view kLine = "line ";
inline constexpr std::string_view kNotReg1test = "not a REG1TEST log: no [REG1TEST;1] line";
inline constexpr std::string_view kCallOfQso = ", ";
inline constexpr std::string_view kStationLocator = "PWWLo \"";
inline constexpr std::string_view kNotAQso = "not a QSO record: fewer than 11 fields";
inline constexpr std::string_view kRcvdWwl = "Rcvd-WWL \"";
inline constexpr std::string_view kNotSixCharacters = "\" is not a locator of 6 characters";
inline constexpr std::string_view kPoints = "QSO-Points \"";
inline constexpr std::string_view kComputed = "\", computed ";
inline constexpr std::string_view kDupePoints = "a duplicate that claims points: QSO-Points \"";
inline constexpr std::string_view kHeaderClaims = " claims \"";
inline constexpr std::string_view kHeaderMissing = " is missing from the header";
inline constexpr std::string_view kRecordCount = "[QSORecords;N] says \"";
inline constexpr std::string_view kRecordCountMiddle = "\", and ";
inline constexpr std::string_view kRecordCountEnd = " QSO lines follow";

inline constexpr std::string_view kSummaryQsos = "QSOs: ";
inline constexpr std::string_view kSummaryValid = ", valid: ";
inline constexpr std::string_view kSummaryPoints = "points: claimed ";
inline constexpr std::string_view kSummaryComputed = ", computed ";
inline constexpr std::string_view kSummaryTotal = "total score (CToSc): ";
inline constexpr std::string_view kSummaryClaimed = "claimed ";
inline constexpr std::string_view kSummaryBestDx = "best DX (CODXC): ";

// ---- Usage ---------------------------------------------------------------------
inline constexpr std::string_view kCannotRead = "cannot read ";
inline constexpr std::string_view kStandardInput = "the standard input";
inline constexpr std::string_view kCheckOrFix = "--check and --fix go not together";
inline constexpr std::string_view kOneFile = "one log at a time";
inline constexpr std::string_view kFileMissing = "a log file is missing";
inline constexpr std::string_view kHomeStation =
    "records without MY_GRIDSQUARE are measured from the home station, {} ({})";
inline constexpr std::string_view kBadStation =
    "\" is not a locator: 2, 4, 6, 8, 10 or 12 characters";

}  // namespace wwl::log_text
