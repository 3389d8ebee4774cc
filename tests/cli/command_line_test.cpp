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

// The arguments as one line for failure messages. The blank goes in only once there is text before
// it, so {"--json", "FN31pr"} gives "--json FN31pr" with no blank in front.
std::string joined(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) text += (text.empty() ? "" : " ") + arg;
    return text;
}

// One query and its whole standard output, final newline included. The name becomes part of the
// test's name, so it must be unique in its table and hold only letters, digits and underscores.
struct AnswerCase {
    const char* name;
    std::vector<std::string> args;
    std::string out;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AnswerCase; without it a failure would show the parameter as raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << joined(c.args);
}

class CliAnswers : public ::testing::TestWithParam<AnswerCase> {};

// The output is compared whole, and standard error must stay empty: a mere warning beside a right
// answer fails the case.
TEST_P(CliAnswers, PrintsTheAnswerAndExitsZero) {
    const test::ProcessResult r = run_cli(GetParam().args);
    EXPECT_EQ(r.output, GetParam().out);
    EXPECT_EQ(r.errors, "");
    EXPECT_EQ(r.exit_status, 0);
}

// The centre of FN31pr. Latitude: N gives 40, 1 gives 41, r adds 17 x 2.5 minutes and half a cell
// 1.25 more, 43.75 minutes or 41.729167. Longitude: F gives -80, 3 gives -74, p adds 75 minutes
// and half a cell 2.5 more, so -72.708333. West is negative here, unlike in the typed
// conversation.
const std::string kFn31prJson =
    "{\"locator\":\"FN31pr\",\"latitude\":41.729167,\"longitude\":-72.708333}\n";

// Positions are given in many spellings of the same point, so most of them must end in the same
// FN31pr. At precision 10 the typed centre, rounded to six decimals, lies a hair north and east of
// the true one, hence 55 and then aa. With a locator the precision only cuts: fn31pr45 at 4
// answers for fn31, while FN31pr at 10 stays as it is. JSON repeats a typed coordinate with the
// digits it was typed with (41.7292) but gives a locator's centre six decimals.
INSTANTIATE_TEST_SUITE_P(
    OneShot, CliAnswers,
    ::testing::Values(
        AnswerCase{"position", {"41.729167", "-72.708333"}, "FN31pr\n"},
        AnswerCase{"position_precision_10",
                   {"41.729167", "-72.708333", "--precision", "10"},
                   "FN31pr55aa\n"},
        AnswerCase{
            "position_precision_12", {"--precision", "12", "41.729", "-72.712"}, "FN31pr44nx40\n"},
        AnswerCase{"position_precision_2_with_equals",
                   {"--precision=2", "41.729167", "-72.708333"},
                   "FN\n"},
        AnswerCase{"position_letters_precision_8",
                   {"--precision", "8", "41.7292N", "72.7083W"},
                   "FN31pr55\n"},
        AnswerCase{"position_colons", {"41:43:45N", "72:42:30W"}, "FN31pr\n"},
        AnswerCase{"position_pasted_as_two_arguments", {"41.729167,", "-72.708333"}, "FN31pr\n"},
        AnswerCase{"position_pasted_as_one_argument", {"41.729167, -72.708333"}, "FN31pr\n"},
        AnswerCase{"position_marks", {"41\u00B043'45\"N", "72\u00B042'30\"W"}, "FN31pr\n"},
        AnswerCase{
            "position_marks_blanks_as_arguments",
            {"41\u00B0", "43\u2032", "45\u2033", "N", "72\u00B0", "42\u2032", "30\u2033", "W"},
            "FN31pr\n"},
        AnswerCase{"position_decimal_minutes", {"41\u00B043.750'N", "72\u00B042.5'W"}, "FN31pr\n"},
        AnswerCase{"position_pasted_marks_blanks_and_comma",
                   {"41\u00B0 43.75\u2032 N, 72\u00B0 42.5\u2032 W"},
                   "FN31pr\n"},
        AnswerCase{"position_pasted_blanks_and_comma", {"41 43 45 N, 72 42 30 W"}, "FN31pr\n"},
        AnswerCase{"position_pasted_blanks_and_comma_as_arguments",
                   {"41", "43", "45", "N,", "72", "42", "30", "W"},
                   "FN31pr\n"},
        AnswerCase{"position_south_east", {"-33.87", "151.21"}, "QF56od\n"},
        AnswerCase{"position_one_word", {"-33.87,151.21"}, "QF56od\n"},
        AnswerCase{"position_after_double_dash", {"--", "-33.87", "151.21"}, "QF56od\n"},
        AnswerCase{"position_bounds",
                   {"--bounds", "41.729167", "-72.708333"},
                   "FN31pr 41.729167 -72.708333 south 41.708333 west -72.750000 north 41.750000 "
                   "east -72.666667\n"},
        AnswerCase{"locator", {"FN31pr"}, "41.729167 -72.708333\n41:43:45N 72:42:30W\n"},
        AnswerCase{
            "locator_of_4_lower_case", {"fn31"}, "41.500000 -73.000000\n41:30:00N 73:00:00W\n"},
        AnswerCase{"locator_of_8", {"FN31pr45"}, "41.731250 -72.712500\n41:43:52.5N 72:42:45W\n"},
        AnswerCase{"locator_of_10",
                   {"fn31pr45ab"},
                   "41.729427 -72.716493\n41:43:45.9375N 72:42:59.375W\n"},
        AnswerCase{"locator_of_12",
                   {"fn31pr45ab37"},
                   "41.729470 -72.716545\n41:43:46.09375N 72:42:59.5625W\n"},
        AnswerCase{
            "locator_south_east", {"QF56od"}, "-33.854167 151.208333\n33:51:15S 151:12:30E\n"},
        AnswerCase{"locator_cut_by_precision",
                   {"fn31pr45", "--precision", "4"},
                   "41.500000 -73.000000\n41:30:00N 73:00:00W\n"},
        AnswerCase{"locator_shorter_than_precision",
                   {"--precision", "10", "FN31pr"},
                   "41.729167 -72.708333\n41:43:45N 72:42:30W\n"},
        AnswerCase{"locator_bounds",
                   {"FN31pr", "--bounds"},
                   "41.729167 -72.708333 south 41.708333 west -72.750000 north 41.750000 east "
                   "-72.666667\n41:43:45N 72:42:30W\n"},
        AnswerCase{"json_position",
                   {"--json", "41.7292N", "72.7083W"},
                   "{\"locator\":\"FN31pr\",\"latitude\":41.7292,\"longitude\":-72.7083}\n"},
        AnswerCase{
            "json_position_precision_10",
            {"41.729167", "-72.708333", "--json", "--precision", "10"},
            "{\"locator\":\"FN31pr55aa\",\"latitude\":41.729167,\"longitude\":-72.708333}\n"},
        AnswerCase{"json_locator_any_case", {"--json", "fN31PR"}, kFn31prJson},
        AnswerCase{"json_locator_cut_by_precision",
                   {"--json", "FN31pr45ab", "--precision=6"},
                   kFn31prJson},
        AnswerCase{"json_locator_bounds",
                   {"--json", "--bounds", "JJ00"},
                   "{\"locator\":\"JJ00\",\"latitude\":0.500000,\"longitude\":1.000000,"
                   "\"south\":0,\"west\":0,\"north\":1,\"east\":2}\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Like AnswerCase, but for a query that must be turned down. Only the first line of standard error
// is held here, since the usage may follow it.
struct RefusedCase {
    const char* name;
    std::vector<std::string> args;
    std::string err;  // its first line
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << joined(c.args);
}

class CliRefused : public ::testing::TestWithParam<RefusedCase> {};

// Were there no newline at all, find would give npos, npos + 1 wraps to 0 and the compared text is
// empty, so an unfinished message fails too. Standard output must be empty: a refused query leaves
// no partial answer for a script to pick up.
TEST_P(CliRefused, SaysWhyOnStandardErrorAndExitsTwo) {
    const test::ProcessResult r = run_cli(GetParam().args);
    EXPECT_EQ(r.errors.substr(0, r.errors.find('\n') + 1), GetParam().err);
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(r.exit_status, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CliRefused,
    ::testing::Values(
        RefusedCase{"locator_of_3",
                    {"FN3"},
                    "wwlocator: \"FN3\" is not a locator: 2, 4, 6, 8, 10 or 12 characters\n"},
        RefusedCase{"locator_of_7",
                    {"FN31pr4"},
                    "wwlocator: \"FN31pr4\" is not a locator: 2, 4, 6, 8, 10 or 12 characters\n"},
        RefusedCase{"locator_letter_y",
                    {"FN31pr45ay"},
                    "wwlocator: \"FN31pr45ay\" is not a locator: characters 9 and "
                    "10 are letters A to X\n"},
        RefusedCase{"locator_letter_in_characters_11_12",
                    {"FN31pr45ab1x"},
                    "wwlocator: \"FN31pr45ab1x\" is not a locator: characters 11 and 12 are "
                    "digits\n"},
        RefusedCase{"latitude_beyond_pole",
                    {"91", "0"},
                    "wwlocator: \"91\" is not a latitude: -90 to 90 degrees (90 S to 90 N)\n"},
        RefusedCase{"longitude_first",
                    {"72W", "41N"},
                    "wwlocator: \"72W\" is not a latitude: its letter is N or S "
                    "(latitude first)\n"},
        RefusedCase{"longitude_not_an_angle",
                    {"41", "foo"},
                    "wwlocator: \"foo\" is not a longitude: its letter is E or W (longitude "
                    "second)\n"},
        RefusedCase{"pasted_without_longitude",
                    {"41.729167,"},
                    "wwlocator: \"41.729167,\" is not a position: LAT,LON\n"},
        RefusedCase{"utf8_shown_as_typed",
                    {"41\u00B043'45\"N", "72\u00B099'W"},
                    "wwlocator: \"72\u00B099'W\" is not a longitude: minutes and seconds are "
                    "below 60\n"},
        RefusedCase{"control_bytes_replaced",
                    {"\u00B0\x01\x7f\u0085"},
                    "wwlocator: \"\u00B0????\" is not a locator, and a position is LAT LON or "
                    "LAT,LON\n"},
        RefusedCase{"precision_7",
                    {"41.7", "-72.7", "--precision", "7"},
                    "wwlocator: \"7\" is not a precision: 2, 4, 6, 8, 10 or 12 characters\n"},
        RefusedCase{"precision_14",
                    {"41.7", "-72.7", "--precision", "14"},
                    "wwlocator: \"14\" is not a precision: 2, 4, 6, 8, 10 or 12 characters\n"},
        RefusedCase{"precision_empty",
                    {"--precision=", "FN31pr"},
                    "wwlocator: \"\" is not a precision: 2, 4, 6, 8, 10 or 12 characters\n"},
        RefusedCase{"precision_without_value",
                    {"FN31pr", "--precision"},
                    "wwlocator: option '--precision' needs a value\n"},
        RefusedCase{"contest_of_a_locator",
                    {"--contest", "JO62rm"},
                    "wwlocator: --contest is for a distance between two locators\n"},
        RefusedCase{"contest_from_a_square",
                    {"--contest", "JO62", "JO62rm"},
                    "wwlocator: \"JO62\" is not a contest locator: 6 characters or more\n"},
        RefusedCase{"contest_to_a_position",
                    {"--contest", "JO62rm", "52.5,13.4"},
                    "wwlocator: \"52.5,13.4\" is not a contest locator: 6 characters or more\n"},
        RefusedCase{"json_and_geojson",
                    {"--json", "--geojson", "FN31pr"},
                    "wwlocator: --json and --geojson: one output format at a time\n"},
        RefusedCase{"unknown_option", {"--bogus"}, "wwlocator: unrecognized option '--bogus'\n"},
        RefusedCase{
            "unknown_short_option", {"-x", "FN31pr"}, "wwlocator: unrecognized option '-x'\n"},
        RefusedCase{"query_missing", {"--json"}, "wwlocator: a query is missing\n"},
        RefusedCase{"three_numbers",
                    {"1", "2", "3"},
                    "wwlocator: \"1 2 3\" is not a position: LAT LON or LAT,LON\n"},
        RefusedCase{"batch_beside_a_query",
                    {"FN31pr", "-"},
                    "wwlocator: '-' (batch mode) is the only query\n"},
        RefusedCase{"empty_argument",
                    {""},
                    "wwlocator: an empty argument is neither a locator nor a position\n"},
        RefusedCase{"distance_to_latitude_alone",
                    {"FN31pr", "41.7"},
                    "wwlocator: \"41.7\" is neither a locator nor a LAT,LON position\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A blank, a quote and backslashes (one before the quote, one at the end)
// in one argument: it arrives whole, as typed (the latitude of a position
// refused).
TEST(CliRefusedArgument, WithBlankQuoteAndBackslashesArrivesWhole) {
    // Without the C++ escapes the argument is 1\"y z\,2 and the comma splits it, so the latitude
    // is the seven characters before it. In the message the inner quote is shown as a question
    // mark and the backslashes stay; the last backslash stands right before the closing quote.
    const test::ProcessResult r = run_cli({"1\\\"y z\\,2"});
    EXPECT_EQ(r.errors,
              "wwlocator: \"1\\?y z\\\" is not a latitude: degrees, or "
              "degrees:minutes[:seconds], signed or with N or S\n");
    EXPECT_EQ(r.exit_status, 2);
}

TEST(CliUsageError, EndsWithTheShortUsage) {
    const test::ProcessResult r = run_cli({"--bogus"});
    // The newline in the searched text makes the usage start on a line of its own, after the
    // refusal.
    EXPECT_NE(r.errors.find("\nUsage: wwlocator "), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find("wwlocator --help"), std::string::npos) << r.errors;
}

// Both spellings of the option must give the same first line, built from the same kVersion as the
// program.
TEST(CliVersion, TheVersionOnItsFirstLineThenTheLicence) {
    for (const char* option : {"--version", "-V"}) {
        const test::ProcessResult r = run_cli({option});
        EXPECT_EQ(r.exit_status, 0) << option;
        EXPECT_EQ(r.output.substr(0, r.output.find('\n') + 1),
                  "wwlocator " + std::string(kVersion) + "\n");
        EXPECT_NE(r.output.find("the wwlocator authors, under the MIT License."), std::string::npos)
            << r.output;
        // Holds in both directions: the library is named when it is built in and absent when it is
        // not. The test asks its own geodesic_available(), so test and program must be built with
        // the same setting.
        EXPECT_EQ(r.output.find("GeographicLib") != std::string::npos, geodesic_available())
            << r.output;
    }
}

// The text is built in the test process and compared whole with what the program prints, so the
// two must agree on the build they describe.
TEST(CliHelp, IsTheHelpOfThisBuild) {
    EXPECT_EQ(run_cli({"--help"}).output, usage_text(this_build()));
}

// A query beside the option does not get in the way: the help is printed, with status 0 and
// nothing on standard error. The limits are 24 lines of at most 79 bytes.
TEST(CliHelp, FitsAScreenAndTellsTheFormsSignsAndManual) {
    for (const char* option : {"--help", "-h"}) {
        const test::ProcessResult r = run_cli({option, "FN31pr"});
        EXPECT_EQ(r.exit_status, 0) << option;
        EXPECT_EQ(r.errors, "");
        int lines = 0;
        std::size_t start = 0;
        // Walks from newline to newline; end - start is the length without the newline. It counts
        // bytes, so a character of several UTF-8 bytes would weigh more than its one column.
        for (std::size_t end; (end = r.output.find('\n', start)) != std::string::npos;
             start = end + 1) {
            EXPECT_LE(end - start, 79u) << r.output.substr(start, end - start);
            ++lines;
        }
        EXPECT_LE(lines, 24);
        for (const char* part : {"+ North", "+ West", "ISO 6709", "+ East", "LAT LON", "LOCATOR",
                                 "--json", "--precision", "Ctrl+C", "Exit status", "-h", "-V"})
            EXPECT_NE(r.output.find(part), std::string::npos) << part;
        // The example of a distance may appear only in a build that can compute one, and must
        // appear there.
        EXPECT_EQ(r.output.find("wwlocator FN31pr JN45ab") != std::string::npos,
                  geodesic_available());
    }
}

// The help's examples answer as it says.
TEST(CliHelp, ExampleOfTheSydneyPositionAnswersAsShown) {
    // The first 20 characters reach just past the comma after the locator. The help shortens the
    // rest to "...", so this prefix is all that the two texts can share; changing the example in
    // the help means changing it here.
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
              "wwlocator: line 4: \"FN3\" is not a locator: 2, 4, 6, 8, 10 or 12 characters\n"
              "wwlocator: line 6: \"72W\" is not a latitude: its letter is N or S (latitude "
              "first)\n");
    EXPECT_EQ(r.exit_status, 1);
}

// Options given before the dash hold for each line. At precision 8, 41.7 lies 42 minutes above 41,
// which is 16.8 cells of 2.5 minutes: q, then 8. Longitude -72.7 lies 78 minutes east of -74,
// which is 15.6 cells of 5 minutes: p, then 6. The six-character locator is not lengthened.
TEST(CliBatch, AllLinesAnsweredExitsZeroWithTheOptions) {
    const test::ProcessResult r =
        run_cli({"--json", "--precision", "8", "-"}, "FN31pr\n41.7 -72.7\n");
    EXPECT_EQ(r.output,
              "{\"locator\":\"FN31pr\",\"latitude\":41.729167,\"longitude\":-72.708333}\n"
              "{\"locator\":\"FN31pq68\",\"latitude\":41.7,\"longitude\":-72.7}\n");
    EXPECT_EQ(r.errors, "");
    EXPECT_EQ(r.exit_status, 0);
}

// No lines means no refused line either, so the status is 0.
TEST(CliBatch, EmptyInputAnswersNothing) {
    const test::ProcessResult r = run_cli({"-"});
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(r.exit_status, 0);
}

// Lines that straddle the reads, a line too long for the buffer, and many
// answers, which leave in more than one write.
TEST(CliBatch, ManyLinesAndALineTooLong) {
    // The loop makes 240,000 bytes of input and 260,000 of expected output. The two kinds of line
    // differ in length (7 and 17 bytes), and each one's answer is the other's query, so a line
    // lost, doubled or cut at a buffer's edge shows up in the comparison.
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
    // Three ways to start due north from 10,20: to the opposite point of the globe, where the
    // shortest way runs over the pole, half a degree up the same meridian, and nearly to the pole.
    for (const char* to : {"-10,-160", "10.5,20", "89.9,20"}) {
        const test::ProcessResult r = run_cli({"10,20", to});
        EXPECT_EQ(r.output.find("-0.00"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("360.00"), std::string::npos) << r.output;
        // The blank in front matters: without it 10.00 or 180.00 would pass as a zero bearing.
        EXPECT_NE(r.output.find(" 0.00 deg"), std::string::npos) << r.output;
    }
}

TEST(CliDistance, HumanAndJsonForms) {
    if (!geodesic_available()) {
        // A build without the library still has something to prove before the skip: the query must
        // be refused with a message that says so.
        const test::ProcessResult r = run_cli({"FN31pr", "JN45ab"});
        EXPECT_NE(r.errors.find("not available"), std::string::npos);
        GTEST_SKIP() << "built without GeographicLib";
    }
    // The recorded line that the Windows program is held to as well, from
    // the outside (cmake/windows-tests.cmake).
    std::ifstream recorded(std::string(WWLOCATOR_TEST_DATA) + "/distance_fn31pr_jn45ab.txt",
                           std::ios::binary);
    // Read in binary, so that the newline is compared as it is stored. The second, empty iterator
    // marks the end of the stream. A file that cannot be opened gives an empty text, which the
    // next check turns into a failure.
    const std::string line{std::istreambuf_iterator<char>(recorded), {}};
    // Pins the recorded file itself, so that it cannot drift along with the program. The long path
    // goes the other way round the same circle: its bearing is 57 + 180 = 237, and the two lengths
    // add up to 39981.473 km.
    EXPECT_EQ(line, "6268.894 km 57.00 deg; long path 33712.579 km 237.00 deg\n");
    const test::ProcessResult text = run_cli({"FN31pr", "JN45ab"});
    EXPECT_EQ(text.output, line);
    EXPECT_EQ(text.exit_status, 0);
    // The position typed here is the centre of JN45ab to six decimals, so the numbers equal those
    // of the text form. In the answer the locator is put into its usual case, fn31PR becoming
    // FN31pr, while the position is repeated as typed.
    const test::ProcessResult json = run_cli({"--json", "fn31PR", "45.0625,8.041667"});
    EXPECT_EQ(
        json.output,
        "{\"from\":\"FN31pr\",\"to\":\"45.0625,8.041667\",\"distance_km\":6268.894,"
        "\"bearing_deg\":57.00,\"long_path_km\":33712.579,\"long_path_bearing_deg\":237.00}\n");
    EXPECT_EQ(json.exit_status, 0);
}

}  // namespace
}  // namespace wwl
