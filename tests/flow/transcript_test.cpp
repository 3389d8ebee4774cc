// The program with its input and output on pipes: a plain-text transcript.
#include <gtest/gtest.h>

#include <string>

#include "support/process.hpp"

namespace wwl {
namespace {

const std::string kStars(80, '*');

std::string first_menu(const std::string& answer) {
    return "\f" + kStars + "\n" +
           "Si tienes las Coordenadas y quieres el Locator, escribir --> S\n"
           "Si tienes el Locator y quieres las Coordenadas, escribir --> N\n" +
           kStars + "\nCoordenadas --> WW Locator    (S) ? " + answer + "\n";
}

std::string second_menu(const std::string& answer) {
    return "\f" + kStars + "\n" +
           "Si tienes el Locator y quieres las Coordenadas, escribir --> S\n"
           "Si quieres salir, escribir --------------------------------> N\n" +
           kStars + "\nWW Locator --> Coordenadas    (S) ? " + answer + "\n";
}

const std::string kFarewell = "\f Ciao e buoni DX  73 da Velantro Q9ZZQ - ZQRT 905 \n";

TEST(Transcript, TwoMenusAndTheFarewell) {
    const auto run = test::run_with_input(WWLOCATOR_BINARY, "N\nN\n");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, first_menu("N") + second_menu("N") + kFarewell);
}

TEST(Transcript, CarriageReturnsAndALastLineWithoutNewline) {
    const auto run = test::run_with_input(WWLOCATOR_BINARY, "N\r\nN");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, first_menu("N") + second_menu("N") + kFarewell);
}

// printf 'S' | wwlocator: the last line is taken as if Enter had ended it.
TEST(Transcript, LastLineWithoutNewlineIsAnswered) {
    const auto run = test::run_with_input(WWLOCATOR_BINARY, "S");
    EXPECT_EQ(run.exit_status, 0);
    ASSERT_EQ(run.output.rfind(first_menu("S"), 0), 0u) << run.output;
    const std::string after_menu = run.output.substr(first_menu("S").size());
    EXPECT_EQ(after_menu.rfind("\f" + kStars + "\nPrograma de calculo del WW Locator", 0), 0u)
        << after_menu;
    EXPECT_NE(after_menu.find("Latitud    GRADOS (anteponer - si se trata de Sur) ? "),
              std::string::npos)
        << after_menu;
}

TEST(Transcript, EndOfInputAtAPromptEndsWithTheFarewell) {
    const auto run = test::run_with_input(WWLOCATOR_BINARY, "");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, first_menu("") + kFarewell);
}

TEST(Transcript, EditingBytesActAsKeysAndControlBytesNeverReachTheOutput) {
    // Backspace (127 and 8) edits, Tab types blanks, escape sequences and
    // other control bytes are dropped.
    const auto run =
        test::run_with_input(WWLOCATOR_BINARY, std::string("x\x7fN\x1b[A\x07\n") + "a\bN\t\x01\n");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, first_menu("N[A") + second_menu("N       ") + kFarewell);
    for (char c : run.output) {
        const auto byte = static_cast<unsigned char>(c);
        ASSERT_TRUE(c == '\n' || c == '\f' || (byte >= 32 && byte < 127)) << int(byte);
    }
}

TEST(Transcript, RefusedAnswerIsAskedAgain) {
    const auto run = test::run_with_input(WWLOCATOR_BINARY, "S,N\nN\nN\n");
    EXPECT_EQ(run.exit_status, 0);
    const std::string refused = first_menu("S,N").substr(0, first_menu("S,N").size()) +
                                "\nRicominciare da capo\nCoordenadas --> WW Locator    (S) ? N\n";
    EXPECT_EQ(run.output, refused + second_menu("N") + kFarewell);
}

TEST(Transcript, LongTypedLineWrapsAtColumnEighty) {
    const std::string answer(60, 'x');
    const auto run = test::run_with_input(WWLOCATOR_BINARY, answer + "\nN\n");
    const std::string prompt = "Coordenadas --> WW Locator    (S) ? ";  // 36 characters
    const std::string expected_rows =
        prompt + answer.substr(0, 44) + "\n" + answer.substr(44) + "\n";
    EXPECT_NE(run.output.find(expected_rows), std::string::npos) << run.output;
}

}  // namespace
}  // namespace wwl
