// The built program run with arguments: what it answers on standard output,
// what it refuses on standard error, and its exit status.
#include "cli/command_line.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "cli/run_cli.hpp"
#include "grid/geodesic.hpp"
#include "support/names.hpp"
#include "version.hpp"

namespace wwl {
namespace {

using test::run_cli;

std::string joined(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) text += (text.empty() ? "" : " ") + arg;
    return text;
}

struct AnswerCase {
    std::vector<std::string> args;
    std::string out;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << joined(c.args);
}

class CliAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(CliAnswers, PrintsTheAnswerAndExitsZero) {
    const test::ProcessResult r = run_cli(GetParam().args);
    EXPECT_EQ(r.output, GetParam().out);
    EXPECT_EQ(r.errors, "");
    EXPECT_EQ(r.exit_status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    OneShot, CliAnswers,
    ::testing::Values(
        AnswerCase{{"41.729167", "-72.708333"}, "FN31pr\n"},
        AnswerCase{{"41.729167", "-72.708333", "--precision", "10"}, "FN31pr55aa\n"},
        AnswerCase{{"--precision=2", "41.729167", "-72.708333"}, "FN\n"},
        AnswerCase{{"--precision", "8", "41.7292N", "72.7083W"}, "FN31pr55\n"},
        AnswerCase{{"41:43:45N", "72:42:30W"}, "FN31pr\n"},
        AnswerCase{{"-33.87", "151.21"}, "QF56od\n"}, AnswerCase{{"-33.87,151.21"}, "QF56od\n"},
        AnswerCase{{"--", "-33.87", "151.21"}, "QF56od\n"},
        AnswerCase{{"FN31pr"}, "41.729167 -72.708333\n41:43:45N 72:42:30W\n"},
        AnswerCase{{"fn31"}, "41.500000 -73.000000\n41:30:00N 73:00:00W\n"},
        AnswerCase{{"FN31pr45"}, "41.731250 -72.712500\n41:43:52.5N 72:42:45W\n"},
        AnswerCase{{"fn31pr45ab"}, "41.729427 -72.716493\n41:43:45.9375N 72:42:59.375W\n"},
        AnswerCase{{"QF56od"}, "-33.854167 151.208333\n33:51:15S 151:12:30E\n"},
        AnswerCase{{"--json", "41.7292N", "72.7083W"},
                   "{\"locator\":\"FN31pr\",\"latitude\":41.7292,\"longitude\":-72.7083}\n"},
        AnswerCase{
            {"41.729167", "-72.708333", "--json", "--precision", "10"},
            "{\"locator\":\"FN31pr55aa\",\"latitude\":41.729167,\"longitude\":-72.708333}\n"},
        AnswerCase{{"--json", "fN31PR"},
                   "{\"locator\":\"FN31pr\",\"latitude\":41.729167,\"longitude\":-72.708333}\n"}),
    [](const auto& info) { return test::name_for_text(joined(info.param.args)); });

struct RefusedCase {
    std::vector<std::string> args;
    std::string err;  // its first line
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << joined(c.args);
}

class CliRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(CliRefused, SaysWhyOnStandardErrorAndExitsTwo) {
    const test::ProcessResult r = run_cli(GetParam().args);
    EXPECT_EQ(r.errors.substr(0, r.errors.find('\n') + 1), GetParam().err);
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(r.exit_status, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CliRefused,
    ::testing::Values(
        RefusedCase{{"FN3"}, "wwlocator: \"FN3\" is not a locator: 2, 4, 6, 8 or 10 characters\n"},
        RefusedCase{{"FN31pr4"},
                    "wwlocator: \"FN31pr4\" is not a locator: 2, 4, 6, 8 or 10 characters\n"},
        RefusedCase{{"FN31pr45ay"},
                    "wwlocator: \"FN31pr45ay\" is not a locator: characters 9 and "
                    "10 are letters A to X\n"},
        RefusedCase{{"91", "0"},
                    "wwlocator: \"91\" is not a latitude: -90 to 90 degrees (90 S to 90 N)\n"},
        RefusedCase{{"72W", "41N"},
                    "wwlocator: \"72W\" is not a latitude: its letter is N or S "
                    "(latitude first)\n"},
        RefusedCase{{"41.7", "-72.7", "--precision", "7"},
                    "wwlocator: \"7\" is not a precision: 2, 4, 6, 8 or 10 characters\n"},
        RefusedCase{{"FN31pr", "--precision"}, "wwlocator: option '--precision' needs a value\n"},
        RefusedCase{{"--bogus"}, "wwlocator: unrecognized option '--bogus'\n"},
        RefusedCase{{"-x", "FN31pr"}, "wwlocator: unrecognized option '-x'\n"},
        RefusedCase{{"--json"}, "wwlocator: a query is missing\n"},
        RefusedCase{{"1", "2", "3"}, "wwlocator: too many arguments: one query at a time\n"},
        RefusedCase{{"FN31pr", "-"}, "wwlocator: '-' (batch mode) is the only query\n"},
        RefusedCase{{""}, "wwlocator: an empty argument is neither a locator nor a position\n"},
        RefusedCase{{"FN31pr", "41.7"},
                    "wwlocator: \"41.7\" is neither a locator nor a LAT,LON position\n"}),
    [](const auto& info) { return test::name_for_text(joined(info.param.args)); });

// A blank, a quote and backslashes (one before the quote, one at the end)
// in one argument: it arrives whole, as typed.
TEST(CliRefusedArgument, WithBlankQuoteAndBackslashesArrivesWhole) {
    const test::ProcessResult r = run_cli({"x\\\"y z\\"});
    EXPECT_EQ(r.errors, "wwlocator: \"x\\?y z\\\" is not a locator: 2, 4, 6, 8 or 10 characters\n");
    EXPECT_EQ(r.exit_status, 2);
}

TEST(CliUsageError, EndsWithTheShortUsage) {
    const test::ProcessResult r = run_cli({"--bogus"});
    EXPECT_NE(r.errors.find("\nUsage: wwlocator "), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find("wwlocator --help"), std::string::npos) << r.errors;
}

TEST(CliVersion, TheVersionOnItsFirstLineThenTheLicence) {
    for (const char* option : {"--version", "-V"}) {
        const test::ProcessResult r = run_cli({option});
        EXPECT_EQ(r.exit_status, 0) << option;
        EXPECT_EQ(r.output.substr(0, r.output.find('\n') + 1),
                  "wwlocator " + std::string(kVersion) + "\n");
        EXPECT_NE(r.output.find("the wwlocator authors, under the MIT License."), std::string::npos)
            << r.output;
        EXPECT_EQ(r.output.find("GeographicLib") != std::string::npos, geodesic_available())
            << r.output;
    }
}

TEST(CliHelp, IsTheHelpOfThisBuild) {
    EXPECT_EQ(run_cli({"--help"}).output, usage_text(this_build()));
}

TEST(CliHelp, FitsAScreenAndTellsTheFormsSignsAndManual) {
    for (const char* option : {"--help", "-h"}) {
        const test::ProcessResult r = run_cli({option, "FN31pr"});
        EXPECT_EQ(r.exit_status, 0) << option;
        EXPECT_EQ(r.errors, "");
        int lines = 0;
        std::size_t start = 0;
        for (std::size_t end; (end = r.output.find('\n', start)) != std::string::npos;
             start = end + 1) {
            EXPECT_LE(end - start, 79u) << r.output.substr(start, end - start);
            ++lines;
        }
        EXPECT_LE(lines, 24);
        for (const char* part : {"+ North", "+ West", "ISO 6709", "+ East", "LAT LON", "LOCATOR",
                                 "--json", "--precision", "Ctrl+C", "Exit status", "-h", "-V"})
            EXPECT_NE(r.output.find(part), std::string::npos) << part;
        EXPECT_EQ(r.output.find("wwlocator FN31pr JN45ab") != std::string::npos,
                  geodesic_available());
    }
}

// The help's examples answer as it says.
TEST(CliHelp, ExampleOfTheSydneyPositionAnswersAsShown) {
    const test::ProcessResult help = run_cli({"--help"});
    const test::ProcessResult r = run_cli({"--json", "-33.87,151.21"});
    EXPECT_EQ(r.output.substr(0, 20), "{\"locator\":\"QF56od\",");
    EXPECT_NE(help.output.find("{\"locator\":\"QF56od\",...}"), std::string::npos);
}

TEST(CliBatch, AnswersEveryLineAndReportsRefusedOnesByNumber) {
    const test::ProcessResult r =
        run_cli({"-"}, "FN31pr\n-33.87 151.21\n\nFN3\n  41.7,-72.7\r\n72W 41N\nfn31pr45ab");
    EXPECT_EQ(r.output, "41.729167 -72.708333\nQF56od\nFN31pq\n41.729427 -72.716493\n");
    EXPECT_EQ(r.errors,
              "wwlocator: line 4: \"FN3\" is not a locator: 2, 4, 6, 8 or 10 characters\n"
              "wwlocator: line 6: \"72W\" is not a latitude: its letter is N or S (latitude "
              "first)\n");
    EXPECT_EQ(r.exit_status, 1);
}

TEST(CliBatch, AllLinesAnsweredExitsZeroWithTheOptions) {
    const test::ProcessResult r =
        run_cli({"--json", "--precision", "8", "-"}, "FN31pr\n41.7 -72.7\n");
    EXPECT_EQ(r.output,
              "{\"locator\":\"FN31pr\",\"latitude\":41.729167,\"longitude\":-72.708333}\n"
              "{\"locator\":\"FN31pq68\",\"latitude\":41.7,\"longitude\":-72.7}\n");
    EXPECT_EQ(r.errors, "");
    EXPECT_EQ(r.exit_status, 0);
}

TEST(CliBatch, EmptyInputAnswersNothing) {
    const test::ProcessResult r = run_cli({"-"});
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(r.exit_status, 0);
}

// Lines that straddle the reads, a line too long for the buffer, and many
// answers, which leave in more than one write.
TEST(CliBatch, ManyLinesAndALineTooLong) {
    std::string input;
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        input += i % 2 == 0 ? "JN45ab\n" : "45.0625 8.041667\n";
        expected += i % 2 == 0 ? "45.062500 8.041667\n" : "JN45ab\n";
    }
    input += std::string(100000, 'x') + "\nJN45ab\n";
    expected += "45.062500 8.041667\n";
    const test::ProcessResult r = run_cli({"-"}, input);
    EXPECT_EQ(r.output, expected);
    EXPECT_EQ(r.errors, "wwlocator: line 20001: the line is too long for a query\n");
    EXPECT_EQ(r.exit_status, 1);
}

// Bearings as printed stay in 0 <= b < 360, never -0.00 or 360.00.
TEST(CliDistance, BearingsDueNorthPrintAsZero) {
    if (!geodesic_available())
        GTEST_SKIP() << "built without GeographicLib";
    for (const char* to : {"-10,-160", "10.5,20", "89.9,20"}) {
        const test::ProcessResult r = run_cli({"10,20", to});
        EXPECT_EQ(r.output.find("-0.00"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("360.00"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(" 0.00 deg"), std::string::npos) << r.output;
    }
}

TEST(CliDistance, HumanAndJsonForms) {
    if (!geodesic_available()) {
        const test::ProcessResult r = run_cli({"FN31pr", "JN45ab"});
        EXPECT_NE(r.errors.find("not available"), std::string::npos);
        GTEST_SKIP() << "built without GeographicLib";
    }
    // The recorded line that the Windows program is held to as well, from
    // the outside (cmake/windows-tests.cmake).
    std::ifstream recorded(std::string(WWLOCATOR_TEST_DATA) + "/distance_fn31pr_jn45ab.txt",
                           std::ios::binary);
    const std::string line{std::istreambuf_iterator<char>(recorded), {}};
    EXPECT_EQ(line, "6268.894 km 57.00 deg; long path 33712.579 km 237.00 deg\n");
    const test::ProcessResult text = run_cli({"FN31pr", "JN45ab"});
    EXPECT_EQ(text.output, line);
    EXPECT_EQ(text.exit_status, 0);
    const test::ProcessResult json = run_cli({"--json", "fn31PR", "45.0625,8.041667"});
    EXPECT_EQ(
        json.output,
        "{\"from\":\"FN31pr\",\"to\":\"45.0625,8.041667\",\"distance_km\":6268.894,"
        "\"bearing_deg\":57.00,\"long_path_km\":33712.579,\"long_path_bearing_deg\":237.00}\n");
    EXPECT_EQ(json.exit_status, 0);
}

}  // namespace
}  // namespace wwl
