// Arguments read by a command's table, and the help the table gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/options.hpp"

namespace wwl {
namespace {

constexpr std::string_view kLengths[] = {"2", "4", "6"};

const Option kOptions[] = {
    {.name = "--help", .letter = 'h', .description = "this help"},
    {.name = "--json", .description = "JSON"},
    {.name = "--station", .letter = 's', .argument = "LOCATOR", .description = "where from"},
    {.name = "--precision", .values = kLengths},
    {.name = "--contest-distance", .description = "contest km", .holds = Holds::with_distance},
};

const Command kFixture = {
    .name = "wwlocator fixture",
    .synopsis = "Usage: wwlocator fixture [--json] [FILE]\n",
    .options = kOptions,
    .about = "About it.\n",
    .epilogue = "The end.\n",
};

// What was read, as "--json --station=FN31pr [FILE]", then "error: ..."
// where the reading stopped at one.
std::string read_all(const std::vector<std::string_view>& args) {
    ArgumentReader reader(kFixture, args.data(), static_cast<int>(args.size()));
    std::string read;
    Argument argument;
    while (reader.next(argument)) {
        if (!read.empty())
            read += ' ';
        if (argument.option == nullptr) {
            read += "[" + std::string(argument.value) + "]";
        } else {
            read += argument.option->name;
            if (takes_value(*argument.option))
                read += "=" + std::string(argument.value);
        }
    }
    if (!reader.error().empty())
        read += (read.empty() ? "error: " : " error: ") + reader.error();
    return read;
}

struct ReadCase {
    const char* name;
    std::vector<std::string_view> args;
    std::string expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class Reading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Reading, ReadsByTheTable) {
    EXPECT_EQ(read_all(GetParam().args), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, Reading,
    ::testing::Values(
        ReadCase{"nothing", {}, ""},
        ReadCase{"options_among_positionals",
                 {"FN31pr", "--json", "log.adi"},
                 "[FN31pr] --json [log.adi]"},
        ReadCase{"value_after_the_name", {"--station", "FN31pr"}, "--station=FN31pr"},
        ReadCase{"value_after_equals", {"--station=FN31pr"}, "--station=FN31pr"},
        ReadCase{"empty_value_after_equals", {"--station="}, "--station="},
        ReadCase{"value_with_equals", {"--station=a=b"}, "--station=a=b"},
        ReadCase{"value_after_the_short_name", {"-s", "FN31pr"}, "--station=FN31pr"},
        ReadCase{"short_name_alone", {"-h"}, "--help"},
        ReadCase{"value_that_looks_like_an_option", {"--station", "--json"}, "--station=--json"},
        ReadCase{"negative_numbers_are_positionals",
                 {"41.5", "-72.25", "-.5", "-7"},
                 "[41.5] [-72.25] [-.5] [-7]"},
        ReadCase{"negative_number_as_a_value", {"--station", "-72.25"}, "--station=-72.25"},
        ReadCase{"dash_is_a_positional", {"-"}, "[-]"},
        ReadCase{"empty_argument_is_a_positional", {""}, "[]"},
        ReadCase{"double_dash_ends_the_options",
                 {"--json", "--", "--json", "-h", "--"},
                 "--json [--json] [-h] [--]"},
        ReadCase{"one_of_the_fixed_values", {"--precision", "4"}, "--precision=4"},
        ReadCase{"option_of_another_build", {"--contest-distance"}, "--contest-distance"},
        ReadCase{"unknown_long_name",
                 {"--json", "--bogus", "--help"},
                 "--json error: unrecognized option '--bogus'"},
        ReadCase{"unknown_with_a_value", {"--bogus=1"}, "error: unrecognized option '--bogus=1'"},
        ReadCase{"part_of_a_name", {"--jso"}, "error: unrecognized option '--jso'"},
        ReadCase{"unknown_short_name", {"-x", "FN31pr"}, "error: unrecognized option '-x'"},
        ReadCase{"short_names_together", {"-hs"}, "error: unrecognized option '-hs'"},
        ReadCase{"double_dash_and_a_number", {"--5"}, "error: unrecognized option '--5'"},
        ReadCase{"value_missing",
                 {"FN31pr", "--station"},
                 "[FN31pr] error: option '--station' needs a value"},
        ReadCase{"value_missing_after_the_short_name",
                 {"-s"},
                 "error: option '--station' needs a value"},
        ReadCase{"value_to_an_option_without_one",
                 {"--json=yes"},
                 "error: option '--json' takes no value"},
        ReadCase{"value_not_among_the_fixed_ones",
                 {"--precision", "8"},
                 "error: option '--precision' takes 2, 4 or 6"},
        ReadCase{"empty_value_not_among_the_fixed_ones",
                 {"--precision="},
                 "error: option '--precision' takes 2, 4 or 6"}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing is read after an error, even when next() is asked again.
TEST(ArgumentReader, StopsAtTheFirstError) {
    const std::vector<std::string_view> args = {"--bogus", "--json"};
    ArgumentReader reader(kFixture, args.data(), 2);
    Argument argument;
    EXPECT_FALSE(reader.next(argument));
    EXPECT_FALSE(reader.next(argument));
    EXPECT_EQ(reader.error(), "unrecognized option '--bogus'");
}

TEST(OptionHelp, DescriptionsInOneColumnAndOnlyWhatHoldsInTheBuild) {
    EXPECT_EQ(help_text(kFixture, {true, false}),
              "Usage: wwlocator fixture [--json] [FILE]\n"
              "About it.\n"
              "Options:\n"
              "  -h, --help              this help\n"
              "      --json              JSON\n"
              "  -s, --station LOCATOR   where from\n"
              "      --precision 2|4|6\n"
              "      --contest-distance  contest km\n"
              "The end.\n");
    EXPECT_EQ(help_text(kFixture, {false, false}),
              "Usage: wwlocator fixture [--json] [FILE]\n"
              "About it.\n"
              "Options:\n"
              "  -h, --help             this help\n"
              "      --json             JSON\n"
              "  -s, --station LOCATOR  where from\n"
              "      --precision 2|4|6\n"
              "The end.\n");
}

// A head too long for the column of the others (an optional value that is
// an address) has its line to itself, and the others keep their column.
TEST(OptionHelp, LongHeadGetsItsOwnLine) {
    const Option options[] = {
        {.name = "--json", .description = "JSON"},
        {.name = "--rotate", .optional_argument = "HOST[:PORT]", .description = "turns it"},
        {.name = "--long-path", .description = "the other way"},
    };
    const Command command = {
        .name = "wwlocator fixture", .synopsis = "Usage: wwlocator fixture\n", .options = options};
    EXPECT_EQ(help_text(command, {true, false}),
              "Usage: wwlocator fixture\n"
              "Options:\n"
              "      --json       JSON\n"
              "      --rotate[=HOST[:PORT]]\n"
              "                   turns it\n"
              "      --long-path  the other way\n");
}

TEST(OptionHelp, ShortUsageEndsWithWhereTheHelpIs) {
    EXPECT_EQ(short_usage(kFixture),
              "Usage: wwlocator fixture [--json] [FILE]\n"
              "Try 'wwlocator fixture --help' for more information.\n");
}

}  // namespace
}  // namespace wwl
