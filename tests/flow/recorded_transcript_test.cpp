// The program's whole transcript of one conversion, byte for byte, against
// the one recorded in tests/data: the same on every platform (on Windows no
// CR is added to a line end and the input is read as it is).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/process.hpp"

namespace wwl {
namespace {

std::string recorded(const std::string& name) {
    std::ifstream file(std::string(WWLOCATOR_TEST_DATA) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

struct TypedInput {
    const char* name;
    std::string bytes;
};

void PrintTo(const TypedInput& t, std::ostream* os) {
    *os << t.name;
}

class RecordedTranscript : public testing::TestWithParam<TypedInput> {};

// However the lines end, and with a Ctrl+Z byte among them (the end of a
// file only to a stream in text mode), the transcript is the recorded one.
TEST_P(RecordedTranscript, PositionToLocatorThenFarewell) {
    const std::string expected = recorded("transcript_position_to_locator.txt");
    ASSERT_FALSE(expected.empty());
    const auto run = test::run_with_input(WWLOCATOR_BINARY, GetParam().bytes);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, expected);
}

const TypedInput kInputs[] = {
    {"line_feeds", "S\n41\n42\n50\n72\n43\n39\nN\nN\n"},
    {"carriage_return_line_feeds", "S\r\n41\r\n42\r\n50\r\n72\r\n43\r\n39\r\nN\r\nN\r\n"},
    {"control_z_inside_a_line", "S\x1a\n41\n42\n50\n72\n43\n39\nN\nN\n"},
};
INSTANTIATE_TEST_SUITE_P(Typed, RecordedTranscript, testing::ValuesIn(kInputs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wwl
