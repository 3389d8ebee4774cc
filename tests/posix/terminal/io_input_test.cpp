// The transcript's input as it comes in the field: a non-blocking pipe that
// is written late, a descriptor that cannot be read, and the three ways of
// ending a line.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "support/names.hpp"
#include "support/pipes.hpp"
#include "support/process.hpp"

namespace wwl {
namespace {

using namespace std::chrono_literals;
using test::PipedProgram;
using test::PipedSetup;
using test::Stream;

constexpr auto kLimit = 15s;
constexpr const char* kFirstPrompt = "Coordenadas --> WW Locator    (S) ? ";

// The first menu is out when its prompt is, and the program is reading;
// only then does the input come.
TEST(LateInput, NonBlockingPipeIsWaitedFor) {
    const test::ProcessResult reference = test::run_with_input(WWLOCATOR_BINARY, "N\nN\n");
    ASSERT_EQ(reference.exit_status, 0);

    PipedProgram program(WWLOCATOR_BINARY,
                         PipedSetup{Stream{Stream::nonblocking_pipe, ""}, Stream{}});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(
        program.pump_until([&] { return program.output.find(kFirstPrompt) != std::string::npos; }));
    ASSERT_TRUE(program.send_input("N\nN\n"));
    program.close_input();
    EXPECT_EQ(program.wait_exit(kLimit), 0);
    EXPECT_EQ(program.output, reference.output);
}

class InputFails : public testing::TestWithParam<test::BrokenStream> {};

// Not the end of the input, which would say goodbye: an error, said once.
TEST_P(InputFails, OneLineOnStandardErrorAndExitStatusOne) {
    PipedProgram program(WWLOCATOR_BINARY, PipedSetup{GetParam().stream, Stream{}});
    ASSERT_TRUE(program.started());
    EXPECT_EQ(program.wait_exit(kLimit), 1);
    EXPECT_EQ(program.errors, std::string("wwlocator: cannot read the input: ") +
                                  std::strerror(GetParam().error) + "\n");
    // What was shown before the read is all there.
    EXPECT_NE(program.output.find(kFirstPrompt), std::string::npos);
    EXPECT_EQ(program.output.find("Ciao"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Transcript, InputFails,
    testing::Values(test::BrokenStream{"directory", Stream{Stream::file, WWLOCATOR_TEST_DATA},
                                       EISDIR},
                    test::BrokenStream{"closed_input", Stream{Stream::closed, ""}, EBADF}),
    test::NameOfCase{});

struct LineEndCase {
    const char* name;
    const char* end;
};

void PrintTo(const LineEndCase& c, std::ostream* os) {
    *os << c.name;
}

class LineEnds : public testing::TestWithParam<LineEndCase> {};

// Lines ended by CR alone, as some terminals and editors send them, or by
// CR LF, read as the same lines ended by LF.
TEST_P(LineEnds, EachEndsOneLine) {
    const char* lines[] = {"S", "41", "42", "50", "72", "43", "39", "N", "", "N"};
    std::string with_lf;
    std::string with_end;
    for (const char* line : lines) {
        with_lf += std::string(line) + "\n";
        with_end += std::string(line) + GetParam().end;
    }
    const test::ProcessResult reference = test::run_with_input(WWLOCATOR_BINARY, with_lf);
    const test::ProcessResult run = test::run_with_input(WWLOCATOR_BINARY, with_end);
    ASSERT_NE(reference.output.find("Latitud    GRADOS (anteponer - si se trata de Sur) ? 41\n"),
              std::string::npos)
        << reference.output;
    EXPECT_EQ(run.output, reference.output);
    EXPECT_EQ(run.exit_status, 0);
}

INSTANTIATE_TEST_SUITE_P(Transcript, LineEnds,
                         testing::Values(LineEndCase{"lf", "\n"}, LineEndCase{"cr", "\r"},
                                         LineEndCase{"cr_lf", "\r\n"}),
                         test::NameOfCase{});

}  // namespace
}  // namespace wwl
