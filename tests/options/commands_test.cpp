// Every command of the program: its help, on one screen, and its usage
// errors, in one format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command_line.hpp"
#include "cli/run_cli.hpp"
#include "gps/gps_options.hpp"
#include "logs/log_command.hpp"

namespace wwl {
namespace {

using test::run_cli;

bool gps_in_this_build() {
    return std::string(WWLOCATOR_GPS_LINK) != "none";
}

struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    const Command& (*command)();
};

void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandHelp : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandHelp, PrintsTheCommandsUsageOnOneScreenAndExitsZero) {
    const Command& command = GetParam().command();
    if (command.name == "wwlocator --gps" && !gps_in_this_build())
        GTEST_SKIP() << "built without the GPS mode";
    const test::ProcessResult r = run_cli(GetParam().args);
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(r.errors, "");
    EXPECT_EQ(r.output, help_text(command, this_build()));
    int lines = 0;
    for (std::size_t start = 0, end; (end = r.output.find('\n', start)) != std::string::npos;
         start = end + 1, ++lines)
        EXPECT_LE(end - start, 79u) << r.output.substr(start, end - start);
    EXPECT_LE(lines, 24);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandHelp,
    ::testing::Values(CommandCase{"adif", {"adif", "--help"}, adif_command},
                      CommandCase{"adif_short", {"adif", "-h"}, adif_command},
                      CommandCase{"adif_beside_other_options",
                                  {"adif", "--check", "--fix", "-h", "log.adi"},
                                  adif_command},
                      CommandCase{"edi", {"edi", "--help"}, edi_command},
                      CommandCase{"edi_short_without_a_file", {"edi", "-h"}, edi_command},
                      CommandCase{"gps", {"--gps", "--help"}, gps_command},
                      CommandCase{
                          "gps_short_after_an_option", {"--json", "--gps", "-h"}, gps_command}),
    [](const auto& info) { return std::string(info.param.name); });

class CommandUsageError : public ::testing::TestWithParam<CommandCase> {};

// The message, the command's short usage and where its help is; status 2.
TEST_P(CommandUsageError, TellsTheCommandsUsageAndExitsTwo) {
    const Command& command = GetParam().command();
    if (command.name == "wwlocator --gps" && !gps_in_this_build())
        GTEST_SKIP() << "built without the GPS mode";
    const test::ProcessResult r = run_cli(GetParam().args);
    EXPECT_EQ(r.exit_status, 2);
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(r.errors, "wwlocator: unrecognized option '--bogus'\n" + short_usage(command));
    EXPECT_NE(r.errors.find("Try '" + std::string(command.name) + " --help'"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandUsageError,
    ::testing::Values(CommandCase{"command_line", {"FN31pr", "--bogus"}, command_line_command},
                      CommandCase{"adif", {"adif", "--bogus"}, adif_command},
                      CommandCase{"edi", {"edi", "--bogus", "contest.edi"}, edi_command},
                      CommandCase{"gps", {"--gps", "--bogus"}, gps_command}),
    [](const auto& info) { return std::string(info.param.name); });

// The synopsis, which a usage error shows, names every option but those
// that answer alone (the help, the version).
TEST(CommandSynopsis, NamesEveryOption) {
    for (const Command* command :
         {&command_line_command(), &adif_command(), &edi_command(), &gps_command()})
        for (const Option& option : command->options) {
            if (option.letter != 0)
                continue;
            std::string named(option.name);
            if (takes_value(option))
                named += " " + argument_text(option);
            EXPECT_NE(command->synopsis.find(named), std::string_view::npos)
                << command->name << ": " << named;
        }
}

}  // namespace
}  // namespace wwl
