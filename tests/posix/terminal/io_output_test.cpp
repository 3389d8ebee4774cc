// The transcript's output as it fails in the field: a full disk, a closed
// descriptor, a non-blocking pipe read late, a reader that goes away. Every
// byte arrives, or the run ends and says why.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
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
// One conversion each way, then the farewell.
constexpr const char* kConversion = "S\n41\n42\n50\n72\n43\n39\nN\nN\n";

// A long session: the first menu's answer refused again and again (about
// 60 bytes of transcript each), then the farewell.
std::string many_refusals(int count) {
    std::string input;
    for (int i = 0; i < count; ++i) input += "S,N\n";
    return input + "N\nN\n";
}

std::string cannot_write(int error) {
    return std::string("wwlocator: cannot write the output: ") + std::strerror(error) + "\n";
}

class OutputFailsForGood : public testing::TestWithParam<test::BrokenStream> {};

TEST_P(OutputFailsForGood, OneLineOnStandardErrorAndExitStatusOne) {
    PipedProgram program(WWLOCATOR_BINARY, PipedSetup{Stream{}, GetParam().stream});
    ASSERT_TRUE(program.started());
    // The whole input fits in the pipe; the program may end before it reads it.
    program.offer_input(kConversion);
    program.close_input();
    EXPECT_EQ(program.wait_exit(kLimit), 1);
    EXPECT_EQ(program.errors, cannot_write(GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    Transcript, OutputFailsForGood,
    testing::Values(test::BrokenStream{"full_disk", Stream{Stream::file, "/dev/full"}, ENOSPC},
                    test::BrokenStream{"closed_output", Stream{Stream::closed, ""}, EBADF}),
    test::NameOfCase{});

// The reader starts only once the pipe is full: the program waits for it
// and nothing is lost.
TEST(LateReader, NonBlockingPipeGetsEveryByte) {
    const std::string input = many_refusals(15000);
    const test::ProcessResult reference = test::run_with_input(WWLOCATOR_BINARY, input);
    ASSERT_EQ(reference.exit_status, 0);
    ASSERT_GT(reference.output.size(), 500'000u);

    PipedProgram program(WWLOCATOR_BINARY,
                         PipedSetup{Stream{}, Stream{Stream::nonblocking_pipe, ""}});
    ASSERT_TRUE(program.started());
    std::string_view left = input;
    ASSERT_TRUE(program.fill_output(left)) << "the output pipe never filled";
    program.hold_output = false;
    ASSERT_TRUE(program.send_input(left));
    program.close_input();
    EXPECT_EQ(program.wait_exit(kLimit), 0);
    EXPECT_EQ(program.output.size(), reference.output.size());
    EXPECT_TRUE(program.output == reference.output);
    EXPECT_EQ(program.errors, "");
}

// `| head -c 10`: the reader takes ten bytes and goes, while the input never
// ends. The program ends at once as a filter does, whether SIGPIPE was left
// to it or ignored by its parent.
struct SigpipeCase {
    const char* name;
    bool ignored;
};

void PrintTo(const SigpipeCase& c, std::ostream* os) {
    *os << c.name;
}

class ReaderGone : public testing::TestWithParam<SigpipeCase> {};

TEST_P(ReaderGone, EndsAtOnceAsKilledBySigpipe) {
    PipedSetup setup;
    setup.sigpipe_ignored = GetParam().ignored;
    PipedProgram program(WWLOCATOR_BINARY, setup);
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.send_input("S\n"));
    ASSERT_TRUE(program.pump_until([&] { return program.output.size() >= 10; }));
    program.close_output();
    std::string endless;
    for (int i = 0; i < 4096; ++i) endless += "1\n";
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    std::optional<int> status;
    while (!status && std::chrono::steady_clock::now() < deadline) {
        program.offer_input(endless);
        status = program.wait_exit(10ms);
    }
    EXPECT_EQ(status, 128 + SIGPIPE);
    EXPECT_EQ(program.errors, "");
}

INSTANTIATE_TEST_SUITE_P(Transcript, ReaderGone,
                         testing::Values(SigpipeCase{"sigpipe_default", false},
                                         SigpipeCase{"sigpipe_ignored", true}),
                         test::NameOfCase{});

// While the output waits for a reader that does not read, the break and
// the signals that end the run still end it.
struct SignalCase {
    const char* name;
    int signal_number;
    int status;
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.name;
}

class SignalWhileOutputWaits : public testing::TestWithParam<SignalCase> {};

TEST_P(SignalWhileOutputWaits, EndsTheRunAtOnce) {
    for (Stream::Kind kind : {Stream::pipe, Stream::nonblocking_pipe}) {
        PipedProgram program(WWLOCATOR_BINARY, PipedSetup{Stream{}, Stream{kind, ""}});
        ASSERT_TRUE(program.started());
        const std::string input = many_refusals(5000);
        std::string_view left = input;
        ASSERT_TRUE(program.fill_output(left));
        kill(program.pid(), GetParam().signal_number);
        EXPECT_EQ(program.wait_exit(kLimit), GetParam().status)
            << (kind == Stream::pipe ? "blocking" : "non-blocking");
    }
}

INSTANTIATE_TEST_SUITE_P(Transcript, SignalWhileOutputWaits,
                         testing::Values(SignalCase{"break", SIGINT, 130},
                                         SignalCase{"sigterm", SIGTERM, 128 + SIGTERM},
                                         SignalCase{"sighup", SIGHUP, 128 + SIGHUP}),
                         test::NameOfCase{});

// A break at a prompt: the transcript's last two lines are the prompt with
// "*Interruzione*" where the answer would have gone, and the stop
// sequence's message, shown before the wait for a key and then a whole line
// too; the end of the input is the key that ends the run.
TEST(TranscriptBreak, PromptWithTheBreakThenTheMessageAsWholeLines) {
    PipedProgram program(WWLOCATOR_BINARY, PipedSetup{Stream{}, Stream{}});
    ASSERT_TRUE(program.started());
    const std::string prompt = "Coordenadas --> WW Locator    (S) ? ";
    ASSERT_TRUE(program.pump_until([&] { return program.output.ends_with(prompt); }))
        << program.output;
    kill(program.pid(), SIGINT);
    const std::string message = "Premere un tasto per tornare al sistema";
    ASSERT_TRUE(program.pump_until([&] { return program.output.ends_with(message); }))
        << program.output;
    program.close_input();
    EXPECT_EQ(program.wait_exit(kLimit), 130);
    const std::string last_lines = prompt + "*Interruzione*\n" + message + "\n";
    ASSERT_GE(program.output.size(), last_lines.size() + 1);
    EXPECT_EQ(program.output.substr(program.output.size() - last_lines.size() - 1),
              "\n" + last_lines);
}

}  // namespace
}  // namespace wwl
