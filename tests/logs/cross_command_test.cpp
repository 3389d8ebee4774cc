// The built program's `edi --cross` on the small contest of
// tests/data/logs/cross: its table, CSV and reports, the logs it leaves out,
// its exit statuses and its usage errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/run_cli.hpp"

namespace wwl {
namespace {

using test::run_cli;

const std::string kContest = std::string(WWLOCATOR_TEST_DATA) + "/logs/cross";

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The logs of the contest that can be read, in the order given.
std::vector<std::string> good_logs(bool reversed = false) {
    std::vector<std::string> logs;
    for (const char* name : {"9a1hhh.edi", "dl1aaa.edi", "oe1ddd.edi", "ok1bbb.edi", "sp1ccc.edi"})
        logs.push_back(kContest + "/" + name);
    if (reversed)
        std::reverse(logs.begin(), logs.end());
    logs.insert(logs.begin(), {"edi", "--cross"});
    return logs;
}

const std::string kResults =
    "144 MHz, section MULTI\n"
    "rank  call    locator  claimed  checked  QSOs  valid  ODX                     held\n"
    "   1  SP1CCC  JO73AA       452      452     2      2  OK1BBB JN79US 379 km  100.0%\n"
    "\n"
    "144 MHz, section SINGLE\n"
    "rank  call    locator  claimed  checked  QSOs  valid  ODX                      held\n"
    "   1  DL1AAA  JO62QM      2778     1357     6      2  YU1UNI KN04FR 1009 km   48.8%\n"
    "   2  OK1BBB  JN79US      1393     1013     3      2  YU1UNI KN04FR 665 km    72.7%\n"
    "   3  9A1HHH  JN85EK       818      818     1      1  DL1AAA JO62QM 817 km   100.0%\n"
    "   4  OE1DDD  JN88EE       183        0     1      0  -                        0.0%\n";

TEST(CrossCommand, FolderGivesTheResultsAndListsTheLogLeftOut) {
    const test::ProcessResult r = run_cli({"edi", "--cross", kContest});
    EXPECT_EQ(r.output, kResults);
    EXPECT_EQ(r.errors, "wwlocator: " + kContest +
                            "/broken.edi: left out: PWWLo \"\" is not a locator of 6 characters\n");
    EXPECT_EQ(r.exit_status, 1);
}

TEST(CrossCommand, EveryLogReadIsStatusZeroInWhateverOrder) {
    for (const bool reversed : {false, true}) {
        const test::ProcessResult r = run_cli(good_logs(reversed));
        EXPECT_EQ(r.output, kResults);
        EXPECT_EQ(r.errors, "");
        EXPECT_EQ(r.exit_status, 0);
    }
}

TEST(CrossCommand, MissingFileIsLeftOutAndTheOthersChecked) {
    std::vector<std::string> args = good_logs();
    args.push_back(kContest + "/nowhere.edi");
    const test::ProcessResult r = run_cli(args);
    EXPECT_EQ(r.output, kResults);
    EXPECT_EQ(r.errors, "wwlocator: " + kContest +
                            "/nowhere.edi: left out: cannot read it: No such file or directory\n");
    EXPECT_EQ(r.exit_status, 1);
}

// A log sent in by mail starts with the mail's lines: the cross-check skips
// them, says so once for that log, and checks it as the others.
TEST(CrossCommand, MailLinesBeforeTheHeaderAreSkippedAndSaidOnce) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("wwlocator-cross-mail-" +
         std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(std::hash<std::string>{}(kContest)));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string mailed = (folder / "oe1ddd.edi").string();
    {
        std::ofstream out(mailed, std::ios::binary);
        out << "From: oe1ddd\r\nSubject: my log\r\n\r\n73, see you in the next one\r\n"
            << read_file(kContest + "/oe1ddd.edi");
    }
    std::vector<std::string> args = good_logs();
    std::replace(args.begin(), args.end(), kContest + "/oe1ddd.edi", mailed);
    const test::ProcessResult r = run_cli(args);
    EXPECT_EQ(r.output, kResults);
    EXPECT_EQ(r.errors, "wwlocator: " + mailed +
                            ": line 5: the log starts here; 3 lines of other text before it are "
                            "skipped\n");
    EXPECT_EQ(r.exit_status, 0);
    std::filesystem::remove_all(folder);
}

TEST(CrossCommand, CsvHasARowPerStation) {
    std::vector<std::string> args = good_logs();
    args.push_back("--csv");
    const test::ProcessResult r = run_cli(args);
    EXPECT_EQ(r.output,
              "band,section,rank,call,locator,claimed_score,checked_score,qsos_claimed,qsos_valid,"
              "odx_call,odx_locator,odx_km,held_percent\n"
              "144 MHz,MULTI,1,SP1CCC,JO73AA,452,452,2,2,OK1BBB,JN79US,379,100.0\n"
              "144 MHz,SINGLE,1,DL1AAA,JO62QM,2778,1357,6,2,YU1UNI,KN04FR,1009,48.8\n"
              "144 MHz,SINGLE,2,OK1BBB,JN79US,1393,1013,3,2,YU1UNI,KN04FR,665,72.7\n"
              "144 MHz,SINGLE,3,9A1HHH,JN85EK,818,818,1,1,DL1AAA,JO62QM,817,100.0\n"
              "144 MHz,SINGLE,4,OE1DDD,JN88EE,183,0,1,0,,,,0.0\n");
    EXPECT_EQ(r.exit_status, 0);
}

TEST(CrossCommand, ReportOfEachStationListsWhatDidNotCountAsClaimed) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("wwlocator-cross-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + std::to_string(std::hash<std::string>{}(kContest)));
    std::filesystem::remove_all(folder);
    std::vector<std::string> args = good_logs();
    args.insert(args.begin() + 2, {"--report", folder.string()});
    const test::ProcessResult r = run_cli(args);
    EXPECT_EQ(r.exit_status, 0) << r.errors;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"9A1HHH_144-MHz.txt", "DL1AAA_144-MHz.txt",
                                               "OE1DDD_144-MHz.txt", "OK1BBB_144-MHz.txt",
                                               "SP1CCC_144-MHz.txt"}));
    EXPECT_EQ(read_file((folder / "DL1AAA_144-MHz.txt").string()),
              "UBN report of DL1AAA, 144 MHz, section SINGLE, from " + kContest +
                  "/dl1aaa.edi\n"
                  "claimed score (CToSc) 2778, checked score 1357: 48.8% held\n"
                  "QSOs claimed 6, valid 2\n"
                  "\n"
                  "line  date    time  call    class           logged         other log holds      "
                  "                    points lost\n"
                  "  26  240504  1410  SP1CCC  busted locator  59 001 JO73AB  SP1CCC 240504 1411 "
                  "59 001 JO73AA                  76\n"
                  "  27  240504  1415  OE1DDD  NIL             59 004 JN88EE  no QSO with DL1AAA   "
                  "                            527\n"
                  "  28  240504  1420  YU1UNI  unchecked       59 001 KN04FR  not sent in; other "
                  "logs that hold it: 1            0\n"
                  "  29  240504  1430  9A1HH   busted call     59 002 JN85EK  9A1HHH 240504 1431 "
                  "59 002 JN85EK                 818\n"
                  "  30  240504  1500  OK1BBB  duplicate       59 005 JN79US  -                    "
                  "                              0\n");
    EXPECT_EQ(read_file((folder / "9A1HHH_144-MHz.txt").string()),
              "UBN report of 9A1HHH, 144 MHz, section SINGLE, from " + kContest +
                  "/9a1hhh.edi\n"
                  "claimed score (CToSc) 818, checked score 818: 100.0% held\n"
                  "QSOs claimed 1, valid 1\n"
                  "\n"
                  "every QSO counted as claimed\n");
    std::filesystem::remove_all(folder);
}

TEST(CrossCommand, UsageErrorsAreStatusTwo) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"edi", "--json", "a.edi"}, "wwlocator: --json goes only with --cross\n"},
        {{"edi", "--cross", "--fix", "a.edi"}, "wwlocator: --fix goes not with --cross\n"},
        {{"edi", "--cross", "--json", "--csv", "a.edi"},
         "wwlocator: --json and --csv go not together\n"},
        {{"edi", "--cross", "--minutes", "ten", "a.edi"},
         "wwlocator: --minutes \"ten\" is not a whole number of minutes\n"},
        {{"edi", "--cross", "--dupe-penalty", "-1", "a.edi"},
         "wwlocator: --dupe-penalty \"-1\" is not a whole number\n"},
        {{"edi", "--cross"}, "wwlocator: no log to cross-check\n"},
        {{"edi", "a.edi", "b.edi"}, "wwlocator: one log at a time\n"},
    };
    for (const auto& c : cases) {
        const test::ProcessResult r = run_cli(c.args);
        EXPECT_EQ(r.exit_status, 2) << c.message;
        EXPECT_EQ(r.errors.substr(0, r.errors.find('\n') + 1), c.message);
        EXPECT_EQ(r.output, "");
    }
}

TEST(CrossCommand, OptionsChangeTheScore) {
    std::vector<std::string> args = good_logs();
    args.insert(args.end(), {"--csv", "--void-uniques", "--dupe-penalty", "1", "--minutes", "0"});
    const std::string csv = run_cli(args).output;
    // With no minute of tolerance every QSO of the contest is out of time
    // but those with YU1UNI, which two logs hold and none was sent in for;
    // DL1AAA's duplicate deducts its points; equal scores share a rank.
    EXPECT_EQ(csv,
              "band,section,rank,call,locator,claimed_score,checked_score,qsos_claimed,qsos_valid,"
              "odx_call,odx_locator,odx_km,held_percent\n"
              "144 MHz,MULTI,1,SP1CCC,JO73AA,452,0,2,0,,,,0.0\n"
              "144 MHz,SINGLE,1,OK1BBB,JN79US,1393,666,3,1,YU1UNI,KN04FR,665,47.8\n"
              "144 MHz,SINGLE,2,DL1AAA,JO62QM,2778,663,6,1,YU1UNI,KN04FR,1009,23.9\n"
              "144 MHz,SINGLE,3,9A1HHH,JN85EK,818,0,1,0,,,,0.0\n"
              "144 MHz,SINGLE,3,OE1DDD,JN88EE,183,0,1,0,,,,0.0\n");
}

}  // namespace
}  // namespace wwl
