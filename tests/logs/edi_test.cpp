// The REG1TEST scan run in this process over contest logs in memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "logs/edi_scan.hpp"

namespace wwl {
namespace {

struct EdiRun {
    std::string fixed;
    std::string err;
    EdiTotals totals;
};

EdiRun run_scan(std::string_view log) {
    EdiRun run;
    LogSink err{-1, &run.err, true, {}};
    run_edi_scan(log, err, run.fixed, run.totals);
    return run;
}

// A log of one QSO from `station` to `worked`, claiming `points` and
// totals to match.
std::string one_qso_log(std::string_view station, std::string_view worked, std::int64_t points,
                        std::string_view line_end = "\n") {
    const std::string p = std::to_string(points);
    std::string log;
    for (const std::string& line :
         {std::string("[REG1TEST;1]"), "PWWLo=" + std::string(station), std::string("CQSOs=1;1"),
          "CQSOP=" + p, std::string("CWWLB=0"), "CToSc=" + p,
          "CODXC=XX1XX;" + std::string(worked) + ";" + p, std::string("[QSORecords;1]"),
          "240506;1400;XX1XX;1;59;001;59;001;;" + std::string(worked) + ";" + p + ";;N;N;"}) {
        log += line;
        log += line_end;
    }
    return log;
}

// The kilometres of hamlib's `qrb` on the centres of the two subsquares (the
// same 111.2 km per degree), truncated, plus one.
struct PointsCase {
    const char* station;
    const char* worked;
    std::int64_t points;
};

class EdiPoints : public ::testing::TestWithParam<PointsCase> {};

TEST_P(EdiPoints, AgreeWithHamlibQrbTruncatedPlusOne) {
    const PointsCase& c = GetParam();
    const EdiRun right = run_scan(one_qso_log(c.station, c.worked, c.points));
    EXPECT_EQ(right.err, "");
    EXPECT_EQ(right.totals.computed_points, c.points);
    EXPECT_EQ(right.fixed, one_qso_log(c.station, c.worked, c.points));
    // One point off, either way, is reported and fixed.
    for (const std::int64_t off : {c.points - 1, c.points + 1}) {
        const EdiRun wrong = run_scan(one_qso_log(c.station, c.worked, off));
        EXPECT_NE(wrong.err.find("line 9, XX1XX: QSO-Points \"" + std::to_string(off) +
                                 "\", computed " + std::to_string(c.points) + "\n"),
                  std::string::npos)
            << wrong.err;
        EXPECT_EQ(wrong.fixed, one_qso_log(c.station, c.worked, c.points));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, EdiPoints,
    ::testing::Values(PointsCase{"IO91WM", "KP20LE", 1822}, PointsCase{"FN31PR", "JN45AB", 6253},
                      PointsCase{"JO62RM", "JO62SM", 6}, PointsCase{"JO62RM", "JO62RM", 1},
                      PointsCase{"JO62RM", "IO91WM", 935}, PointsCase{"JO62RM", "JO73GL", 129},
                      PointsCase{"IO91WM", "JN58TD", 922}, PointsCase{"QF56OD", "FN31PR", 16103}),
    [](const auto& info) { return std::string(info.param.station) + "_to_" + info.param.worked; });

TEST(EdiScan, LineEndsAndBytesOfAnotherEncodingStay) {
    std::string log = one_qso_log("JO62RM", "JO62SM", 5, "\r\n");
    log.insert(log.find("CQSOs"), "RName=J\xFCrgen\r\n");  // Latin-1
    const EdiRun r = run_scan(log);
    std::string expected = log;
    for (const std::string_view from : {"CQSOP=5", "CToSc=5", "CODXC=XX1XX;JO62SM;5", ";5;;N"}) {
        const std::size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected[at + from.size() - (from == ";5;;N" ? 4 : 1)] = '6';
    }
    EXPECT_EQ(r.fixed, expected);
}

// A line ends at LF, CR LF or a lone CR: the lines are the same, and each
// line end stays as it was.
TEST(EdiScan, LoneCrEndsALineAsLfAndCrLfDo) {
    for (const std::string_view end : {"\n", "\r\n", "\r"}) {
        const EdiRun r = run_scan(one_qso_log("JO62RM", "JO62SM", 5, end));
        EXPECT_TRUE(r.totals.readable) << r.totals.problem;
        EXPECT_NE(r.err.find("wwlocator: line 9, XX1XX: QSO-Points \"5\", computed 6\n"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(r.fixed, one_qso_log("JO62RM", "JO62SM", 6, end));
    }
}

// A log sent by mail starts with the mail's lines: they are skipped, said
// once, and written back as they came; a header line in them is not the log's.
TEST(EdiScan, MailLinesBeforeTheHeaderAreSkippedAndSaidOnce) {
    const std::string mail = "# From: dl1ab\nSubject: my log\nPWWLo=AA00AA\n\n";
    const std::string log = mail + one_qso_log("JO62RM", "JO62SM", 6);
    const EdiRun r = run_scan(log);
    EXPECT_TRUE(r.totals.readable) << r.totals.problem;
    EXPECT_EQ(r.err,
              "wwlocator: line 5: the log starts here; 3 lines of other text before it are "
              "skipped\n");
    EXPECT_EQ(r.totals.findings, 0);
    EXPECT_EQ(r.totals.computed_points, 6);
    EXPECT_EQ(r.fixed, log);
}

// The summary names the QSO lines' sum and the header's CQSOP apart: a log
// whose CQSOP is 38,596 and whose lines sum to 39,005.
TEST(EdiScan, SummaryShowsTheLinesPointsAndCqsopApart) {
    std::string log = one_qso_log("JO62RM", "JO62SM", 39005);
    log.replace(log.find("CQSOP=39005"), 11, "CQSOP=38596");
    const EdiRun r = run_scan(log);
    std::string summary;
    LogSink out{-1, &summary, false, {}};
    write_edi_summary(r.totals, out);
    EXPECT_NE(summary.find("points: claimed 39005 in the QSO lines, 38596 in CQSOP, computed 6\n"),
              std::string::npos)
        << summary;
    log.erase(log.find("CQSOP=38596\n"), 12);
    write_edi_summary(run_scan(log).totals, out);
    EXPECT_NE(summary.find("points: claimed 39005 in the QSO lines, none in CQSOP, computed 6\n"),
              std::string::npos)
        << summary;
}

TEST(EdiScan, ByteOrderMarkBeforeTheFirstLine) {
    const std::string log = "\xEF\xBB\xBF" + one_qso_log("JO62RM", "JO62SM", 6);
    const EdiRun r = run_scan(log);
    EXPECT_TRUE(r.totals.readable) << r.totals.problem;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.fixed, log);
}

// Of two QSOs at the best distance, the first is the best DX.
TEST(EdiScan, FirstOfTwoAtTheBestDistanceIsTheBestDx) {
    std::string log = one_qso_log("JO62RM", "JO62SM", 6);
    log.replace(log.find("CQSOs=1;1"), 9, "CQSOs=2;1");
    log.replace(log.find("CQSOP=6"), 7, "CQSOP=12");
    log.replace(log.find("CToSc=6"), 7, "CToSc=12");
    log.replace(log.find("[QSORecords;1]"), 14, "[QSORecords;2]");
    log += "240506;1401;YY2YY;1;59;002;59;002;;JO62SM;6;;N;N;\n";
    const EdiRun r = run_scan(log);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.totals.best_call, "XX1XX");
}

TEST(EdiScan, DuplicateScoresNothingAndClaimingIsReported) {
    std::string log = one_qso_log("JO62RM", "JO62SM", 6);
    log += "240506;1401;XX1XX;1;59;002;59;002;;JO62SM;6;;;;D\n";
    const EdiRun r = run_scan(log);
    EXPECT_EQ(r.err,
              "wwlocator: line 10, XX1XX: a duplicate that claims points: QSO-Points \"6\"\n"
              "wwlocator: line 8: [QSORecords;N] says \"1\", and 2 QSO lines follow\n");
    EXPECT_EQ(r.totals.qsos, 2);
    EXPECT_EQ(r.totals.valid, 1);
    EXPECT_EQ(r.totals.computed_points, 6);
    EXPECT_NE(r.fixed.find(";JO62SM;0;;;;D\n"), std::string::npos);
}

TEST(EdiScan, BadLocatorScoresNothing) {
    const EdiRun r = run_scan(one_qso_log("JO62RM", "JO7OAA", 0));
    EXPECT_EQ(r.err,
              "wwlocator: line 9, XX1XX: Rcvd-WWL \"JO7OAA\" is not a locator of 6 characters\n"
              "wwlocator: line 3: CQSOs claims \"1\", computed 0\n");
    EXPECT_EQ(r.totals.valid, 0);
    EXPECT_TRUE(r.totals.best_call.empty());
}

TEST(EdiScan, ShortQsoLineIsNoRecordAndScoresNothing) {
    std::string log = one_qso_log("JO62RM", "JO62SM", 0);
    log.replace(log.find("240506;1400"), std::string::npos, "240506;1400;XX1XX;1;59\n");
    const EdiRun r = run_scan(log);
    EXPECT_EQ(r.err,
              "wwlocator: line 9: not a QSO record: fewer than 11 fields\n"
              "wwlocator: line 3: CQSOs claims \"1\", computed 0\n");
    EXPECT_EQ(r.totals.qsos, 1);
    EXPECT_EQ(r.totals.valid, 0);
}

TEST(EdiScan, SummaryWithoutAValidQsoHasNoBestDx) {
    const EdiRun r = run_scan(one_qso_log("JO62RM", "JO7OAA", 0));
    std::string summary;
    LogSink out{-1, &summary, false, {}};
    write_edi_summary(r.totals, out);
    EXPECT_EQ(summary,
              "QSOs: 1, valid: 0\n"
              "points: claimed 0 in the QSO lines, 0 in CQSOP, computed 0\n"
              "total score (CToSc): claimed 0, computed 0\n"
              "best DX (CODXC): none\n");
}

TEST(EdiScan, TotalScoreTakesTheClaimedBonusesAndBandMultiplier) {
    std::string log = one_qso_log("JO62RM", "JO62SM", 6);
    log.replace(log.find("CQSOs=1;1"), 9, "CQSOs=1;2");
    log.replace(log.find("CWWLB=0"), 7, "CWWLB=500\nCExcB=20\nCDXCB=");
    log.replace(log.find("CToSc=6"), 7, "CToSc=1052");
    const EdiRun r = run_scan(log);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.totals.computed_score, (6 + 500 + 20) * 2);
}

// A total beyond the largest number a claim may be (the bonuses within it,
// times the band multiplier), and beyond 32 bits, where a long ends on
// Windows: written by --fix, it reads back as agreeing.
TEST(EdiScan, TotalBeyondTheLargestClaimIsWrittenAndReadBack) {
    std::string log = one_qso_log("JO62RM", "JO62SM", 6);
    log.replace(log.find("CQSOs=1;1"), 9, "CQSOs=1;3");
    log.replace(log.find("CWWLB=0"), 7, "CWWLB=999999994");
    const EdiRun fixed = run_scan(log);
    EXPECT_EQ(fixed.totals.computed_score, std::int64_t{3000000000});
    EXPECT_NE(fixed.fixed.find("\nCToSc=3000000000\n"), std::string::npos) << fixed.fixed;
    const EdiRun again = run_scan(fixed.fixed);
    EXPECT_EQ(again.totals.changed, 0) << again.err;
    EXPECT_EQ(again.fixed, fixed.fixed);
}

TEST(EdiScan, MissingTotalsAreReportedAndNotAdded) {
    const std::string log =
        "[REG1TEST;1]\nPWWLo=JO62RM\n[QSORecords;1]\n"
        "240506;1400;XX1XX;1;59;001;59;001;;JO62SM;6;;N;N;\n";
    const EdiRun r = run_scan(log);
    EXPECT_EQ(r.err,
              "wwlocator: CQSOs is missing from the header\n"
              "wwlocator: CQSOP is missing from the header\n"
              "wwlocator: CToSc is missing from the header\n"
              "wwlocator: CODXC is missing from the header\n");
    EXPECT_EQ(r.fixed, log);
}

struct UnreadableCase {
    const char* name;
    std::string_view log;
    std::string_view problem;
};

class EdiUnreadable : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(EdiUnreadable, IsNoContestLog) {
    const EdiRun r = run_scan(GetParam().log);
    EXPECT_FALSE(r.totals.readable);
    EXPECT_EQ(r.totals.problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Logs, EdiUnreadable,
    ::testing::Values(UnreadableCase{"empty", "", "not a REG1TEST log: no [REG1TEST;1] line"},
                      UnreadableCase{"adif", "<CALL:2>AB<EOR>",
                                     "not a REG1TEST log: no [REG1TEST;1] line"},
                      UnreadableCase{"no_station", "[REG1TEST;1]\n",
                                     "PWWLo \"\" is not a locator of 6 characters"},
                      UnreadableCase{"four_character_station", "[REG1TEST;1]\r\nPWWLo=JO62\r\n",
                                     "PWWLo \"JO62\" is not a locator of 6 characters"},
                      UnreadableCase{"station_line_without_equals", "[REG1TEST;1]\nPWWLo JO62RM\n",
                                     "PWWLo \"\" is not a locator of 6 characters"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wwl
