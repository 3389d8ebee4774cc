// The built program's `adif` and `edi` subcommands on the fixture logs of
// tests/data/logs: what they write, what they report, their exit statuses.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "cli/run_cli.hpp"
#include "grid/geodesic.hpp"

namespace wwl {
namespace {

using test::run_cli;

const std::string kData = std::string(WWLOCATOR_TEST_DATA) + "/logs/";

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(AdifCommand, FillsSplitsReportsAndKeepsEveryOtherByte) {
    if (!geodesic_available())
        GTEST_SKIP() << "built without GeographicLib";
    const test::ProcessResult r = run_cli({"adif", kData + "log.adi"});
    EXPECT_EQ(r.output, read_file(kData + "log.filled.adi"));
    EXPECT_EQ(r.errors,
              "wwlocator: record 2, CALL W1AW/, QSO_DATE 20240105: GRIDSQUARE \"VARIOUS\" is not "
              "a locator: 2, 4, 6, 8, 10 or 12 characters\n"
              "wwlocator: record 5, CALL JA1XY, QSO_DATE 20240107: DISTANCE \"100\" disagrees "
              "with the computed 10864.6 km\n"
              "wwlocator: record 7, CALL F5XX, QSO_DATE 20240108: GRIDSQUARE \"RR73\" is not a "
              "locator: 2, 4, 6, 8, 10 or 12 characters\n"
              "wwlocator: record 8, CALL OK1AB, QSO_DATE 20240109: GRIDSQUARE \"JN45AB1\" is not "
              "a locator: 2, 4, 6, 8, 10 or 12 characters\n"
              "wwlocator: record 12, CALL LZ1ZZ, QSO_DATE 20240112: no <EOR> at the end of the "
              "file\n");
    EXPECT_EQ(r.exit_status, 1);
    // The same from the standard input.
    EXPECT_EQ(run_cli({"adif", "-"}, read_file(kData + "log.adi")).output, r.output);
}

TEST(AdifCommand, FixReplacesTheDisagreeingDistance) {
    if (!geodesic_available())
        GTEST_SKIP() << "built without GeographicLib";
    const test::ProcessResult r = run_cli({"adif", "--fix", kData + "log.adi"});
    std::string expected = read_file(kData + "log.filled.adi");
    expected.replace(expected.find("<DISTANCE:3>100"), 15, "<DISTANCE:7>10864.6");
    EXPECT_EQ(r.output, expected);
    EXPECT_EQ(r.exit_status, 1);
    // What it wrote has nothing more to change, but the bad locators.
    const test::ProcessResult again = run_cli({"adif", "-"}, r.output);
    EXPECT_EQ(again.output, r.output);
    EXPECT_EQ(again.errors.find("DISTANCE"), std::string::npos) << again.errors;
}

TEST(AdifCommand, CheckWritesOnlyTheSummary) {
    if (!geodesic_available())
        GTEST_SKIP() << "built without GeographicLib";
    const test::ProcessResult r = run_cli({"adif", "--check", kData + "log.adi"});
    EXPECT_EQ(r.output,
              "records: 12\nrecords with a locator: 7\nsquares worked: 20m 5, 6m 1, 40m 1\n"
              "longest: 23869.1 km, VK2ABC\n");
    EXPECT_EQ(r.exit_status, 1);
    const test::ProcessResult clean =
        run_cli({"adif", "--check", "--station", "FN31pr"}, "<GRIDSQUARE:4>JN45<EOR>\n");
    EXPECT_EQ(clean.errors, "");
    EXPECT_EQ(clean.exit_status, 0);
}

// An ADX log passes through, and the user is told that nothing was filled in.
TEST(AdifCommand, AdxLogIsNoCleanOne) {
    const std::string adx =
        "<?xml version=\"1.0\"?>\n<ADX><RECORDS><RECORD><CALL>AB</CALL></RECORD></RECORDS></ADX>\n";
    const test::ProcessResult r = run_cli({"adif", "-"}, adx);
    EXPECT_EQ(r.output, adx);
    EXPECT_EQ(
        r.errors,
        "wwlocator: no ADI record in the log: it is ADX, ADIF written as XML, which this pass "
        "does not read\n");
    EXPECT_EQ(r.exit_status, 1);
}

// A record longer than the manual's 4 MiB, through a pipe: written as it came.
TEST(AdifCommand, RecordLongerThanFourMebibytesIsWrittenAsItCame) {
    const std::string data(std::size_t{5} << 20, 'x');
    const std::string log =
        "<CALL:2>AB <COMMENT:" + std::to_string(data.size()) + ">" + data + " <EOR>\n";
    const test::ProcessResult r = run_cli({"adif", "-"}, log);
    EXPECT_TRUE(r.output == log) << r.output.size();
    EXPECT_EQ(r.errors,
              "wwlocator: record 1, CALL AB: longer than 4194304 bytes, the longest record this "
              "pass reads: it is written as it came\n");
    EXPECT_EQ(r.exit_status, 1);
}

TEST(EdiCommand, ReportsPointsLocatorAndTotals) {
    const test::ProcessResult r = run_cli({"edi", kData + "contest.edi"});
    EXPECT_EQ(
        r.output,
        "QSOs: 5, valid: 3\npoints: claimed 1341 in the QSO lines, 1341 in CQSOP, computed 1070\n"
        "total score (CToSc): claimed 1341, computed 1070\n"
        "best DX (CODXC): G4ABC IO91WM 935 km\n");
    EXPECT_EQ(r.errors,
              "wwlocator: line 25, G4ABC: QSO-Points \"900\", computed 935\n"
              "wwlocator: line 26, OK1XY: Rcvd-WWL \"JO7OAA\" is not a locator of 6 characters\n"
              "wwlocator: line 26, OK1XY: QSO-Points \"300\", computed 0\n"
              "wwlocator: line 28, DL1AB: a duplicate that claims points: QSO-Points \"6\"\n"
              "wwlocator: line 11: CQSOs claims \"5\", computed 3\n"
              "wwlocator: line 12: CQSOP claims \"1341\", computed 1070\n"
              "wwlocator: line 19: CToSc claims \"1341\", computed 1070\n"
              "wwlocator: line 20: CODXC claims \"G4ABC;IO91WM;900\", computed "
              "G4ABC;IO91WM;935\n");
    EXPECT_EQ(r.exit_status, 1);
}

// 3,000,000,000 points: beyond 32 bits, totalled as on every platform.
TEST(EdiCommand, TotalsAScoreBeyond32Bits) {
    const test::ProcessResult r = run_cli({"edi", kData + "big_score.edi"});
    EXPECT_EQ(r.output,
              "QSOs: 1, valid: 1\npoints: claimed 6 in the QSO lines, 6 in CQSOP, computed 6\n"
              "total score (CToSc): claimed 3000000000, computed 3000000000\n"
              "best DX (CODXC): DL1AB JO62SM 6 km\n");
    EXPECT_EQ(r.errors, "");
    EXPECT_EQ(r.exit_status, 0);
}

TEST(EdiCommand, FixWritesALogWithNoPointMismatchLeft) {
    const test::ProcessResult r = run_cli({"edi", "--fix", kData + "contest.edi"});
    EXPECT_EQ(r.output, read_file(kData + "contest.fixed.edi"));
    const test::ProcessResult again = run_cli({"edi", "-"}, r.output);
    EXPECT_EQ(again.errors,
              "wwlocator: line 26, OK1XY: Rcvd-WWL \"JO7OAA\" is not a locator of 6 characters\n");
    EXPECT_EQ(again.exit_status, 1);
    const test::ProcessResult same = run_cli({"edi", "--fix", "-"}, r.output);
    EXPECT_EQ(same.output, r.output);
}

TEST(LogHelp, ShowsBothSubcommandsWithAnExample) {
    const test::ProcessResult r = run_cli({"--help"});
    for (const char* part : {"wwlocator adif|edi ...", "wwlocator adif --station FN31pr log.adi",
                             "wwlocator edi --fix contest.edi"})
        EXPECT_NE(r.output.find(part), std::string::npos) << part;
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    std::string first_line;  // or its start
};

class LogUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(LogUsage, SaysWhatIsWrongAndExitsTwo) {
    const test::ProcessResult r = run_cli(GetParam().args, "");
    EXPECT_EQ(r.output, "");
    // The system's own text of an error ends some lines: they are held to
    // what comes before it.
    EXPECT_EQ(r.errors.substr(0, GetParam().first_line.size()), GetParam().first_line);
    EXPECT_EQ(r.exit_status, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, LogUsage,
    ::testing::Values(
        UsageCase{"check_and_fix",
                  {"adif", "--check", "--fix"},
                  "wwlocator: --check and --fix go not together\n"},
        UsageCase{"unknown_option", {"adif", "--csv"}, "wwlocator: unrecognized option '--csv'\n"},
        UsageCase{"station_without_value",
                  {"adif", "--station"},
                  "wwlocator: option '--station' needs a value\n"},
        UsageCase{"bad_station",
                  {"adif", "--station=FN3"},
                  "wwlocator: \"FN3\" is not a locator: 2, 4, 6, 8, 10 or 12 characters\n"},
        UsageCase{"two_logs", {"adif", "a.adi", "b.adi"}, "wwlocator: one log at a time\n"},
        UsageCase{"missing_file",
                  {"adif", "/nonexistent/log.adi"},
                  "wwlocator: cannot read /nonexistent/log.adi: "},
        UsageCase{"directory", {"edi", "/"}, "wwlocator: cannot read /: "},
        UsageCase{"adif_of_a_directory", {"adif", "/"}, "wwlocator: cannot read /: "},
        UsageCase{"edi_without_file", {"edi"}, "wwlocator: a log file is missing\n"},
        UsageCase{"edi_of_adif",
                  {"edi", "-"},
                  "wwlocator: the standard input: not a REG1TEST "
                  "log: no [REG1TEST;1] line\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wwl
