// The help and the version of each kind of build: what works where it runs,
// and the distance form only where it is built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command_line.hpp"

namespace wwl {
namespace {

struct HelpCase {
    const char* name;
    UsageBuild build;
    std::vector<std::string> shown;
    std::vector<std::string> not_shown;
};

void PrintTo(const HelpCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<std::string> kUnixOnly = {"man wwlocator", "Ctrl+Z", "printf", "128+N"};
const std::vector<std::string> kWindowsOnly = {"type typed.txt | wwlocator.exe",
                                               "type lines.txt | wwlocator.exe -", "README.md",
                                               "129 when the console window is closed"};
const std::vector<std::string> kDistance = {"FROM TO", "wwlocator FN31pr JN45ab", "WGS-84"};

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Help : public ::testing::TestWithParam<HelpCase> {};

TEST_P(Help, ShowsWhatWorksInThatBuildOnly) {
    const std::string help = usage_text(GetParam().build);
    for (const std::string& part : GetParam().shown)
        EXPECT_NE(help.find(part), std::string::npos) << part << " in\n" << help;
    for (const std::string& part : GetParam().not_shown)
        EXPECT_EQ(help.find(part), std::string::npos) << part << " in\n" << help;
}

// The descriptions of the forms start in one column, and so do those of the
// examples; every line fits 79 columns and the whole help a screen.
TEST_P(Help, DescriptionsInLineAndOnOneScreen) {
    const std::string help = usage_text(GetParam().build);
    int lines = 0;
    for (std::size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos;
         start = end + 1, ++lines) {
        const std::string line = help.substr(start, end - start);
        EXPECT_LE(line.size(), 79u) << line;
        const std::size_t gap = line.find("   ", line.find_first_not_of(' '));
        if (gap == std::string::npos)
            continue;
        const std::size_t description = line.find_first_not_of(' ', gap);
        if (line.starts_with("Usage: ") || line.starts_with("       wwlocator")) {
            EXPECT_EQ(description, 36u) << line;
        } else if (line.starts_with("  ")) {
            EXPECT_EQ(description, 37u) << line;
        }
    }
    EXPECT_LE(lines, 24);
    EXPECT_NE(help.find("141"), std::string::npos);
    EXPECT_NE(help.find("an output or input that fails"), std::string::npos);
}

// Its options are the table's, those that hold in the build.
TEST_P(Help, NamesTheOptionsOfTheBuild) {
    const std::string help = usage_text(GetParam().build);
    for (const Option& option : command_line_command().options) {
        std::string named(option.name);
        if (takes_value(option))
            named += " " + argument_text(option);
        EXPECT_EQ(help.find(named) != std::string::npos, holds_in(option.holds, GetParam().build))
            << named << " in\n"
            << help;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Builds, Help,
    ::testing::Values(
        HelpCase{"unix_with_distance", {true, false}, joined(kUnixOnly, kDistance), kWindowsOnly},
        HelpCase{
            "unix_without_distance", {false, false}, kUnixOnly, joined(kWindowsOnly, kDistance)},
        HelpCase{"windows_with_distance", {true, true}, joined(kWindowsOnly, kDistance), kUnixOnly},
        HelpCase{
            "windows_without_distance", {false, true}, kWindowsOnly, joined(kUnixOnly, kDistance)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Version, NamesGeographicLibsLicenceWhereItIsLinkedIn) {
    const std::string with = version_text({true, false});
    const std::string without = version_text({false, false});
    EXPECT_NE(with.find("GeographicLib"), std::string::npos) << with;
    EXPECT_NE(with.find("Charles Karney"), std::string::npos) << with;
    EXPECT_EQ(without.find("GeographicLib"), std::string::npos) << without;
    EXPECT_NE(without.find("Copyright (c) 2026 the wwlocator authors, under the MIT License."),
              std::string::npos)
        << without;
}

}  // namespace
}  // namespace wwl
