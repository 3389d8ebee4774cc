// The texts of the contest cross-check: its messages, written whole with a
// {} for each value (filled()), and the words of its tables and reports.
#pragma once

#include <string_view>

namespace wwl::cross_text {

// ---- Why a log is left out -----------------------------------------------------
inline constexpr std::string_view kNotReg1test = "not a REG1TEST log: no [REG1TEST;1] line";
inline constexpr std::string_view kNoCall = "no PCall in the header";
inline constexpr std::string_view kNoBand = "no PBand in the header";
inline constexpr std::string_view kBadLocator = "PWWLo \"{}\" is not a locator of 6 characters";
inline constexpr std::string_view kSecondLog = "a second log of {} on {}: the first is {}";

// ---- The command ---------------------------------------------------------------
inline constexpr std::string_view kLeftOut = "{}: left out: {}";
inline constexpr std::string_view kSkippedBeforeHeader =
    "{}: line {}: the log starts here; {} lines of other text before it are skipped";
inline constexpr std::string_view kCannotReadReason = "cannot read it: {}";
inline constexpr std::string_view kCannotList = "cannot read the folder {}: {}";
inline constexpr std::string_view kCannotWrite = "cannot write {}: {}";
inline constexpr std::string_view kNoLogs = "no log to cross-check";
inline constexpr std::string_view kCrossOnly = "{} goes only with --cross";
inline constexpr std::string_view kFixNotWithCross = "--fix goes not with --cross";
inline constexpr std::string_view kJsonOrCsv = "--json and --csv go not together";
inline constexpr std::string_view kBadMinutes = "--minutes \"{}\" is not a whole number of minutes";
inline constexpr std::string_view kBadPenalty = "--dupe-penalty \"{}\" is not a whole number";
inline constexpr std::string_view kNoSection = "(none)";
inline constexpr std::string_view kBandSection = "{}, section {}\n";

// ---- A station's report --------------------------------------------------------
inline constexpr std::string_view kReportTitle = "UBN report of {}, {}, section {}, from {}\n";
inline constexpr std::string_view kReportScore =
    "claimed score (CToSc) {}, checked score {}: {} held\n";
inline constexpr std::string_view kReportQsos = "QSOs claimed {}, valid {}\n";
inline constexpr std::string_view kReportNothing = "every QSO counted as claimed\n";
inline constexpr std::string_view kNoQsoNear = "no QSO with {}";
inline constexpr std::string_view kUniqueCall = "in no other log";
inline constexpr std::string_view kUncheckedCall = "not sent in; other logs that hold it: {}";

}  // namespace wwl::cross_text
