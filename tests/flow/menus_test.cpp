/*
 * Feeds scripted answers to the two menus and checks which screen each leads to, what is drawn and
 * how a whole run ends. The answers are queued in the backend before the call that reads them.
 * Tests that show a single menu call start_up first, while those that use run_program leave it
 * out. The later tests cover the other ways out: input that runs out, and break requests placed
 * before a chosen key.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/scripted_backend.hpp"
#include "flow/program.hpp"
#include "flow/screens.hpp"
#include "support/names.hpp"
#include "support/screen_text.hpp"

namespace wwl {
namespace {

using test::row_text;
using test::row_trimmed;

const std::string kStars(80, '*');

// The console holds only a pointer to the backend. The backend is declared before the program and
// so destroyed after it, which keeps that pointer valid for the program's whole life; keep the two
// in this order.
class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override { program.console.backend = &backend; }
    const Screen& screen() const { return program.console.screen; }
    ScriptedBackend backend;
    Program program;
};

TEST_F(MenuTest, FirstMenuWhiteOnBlueFromTheTopLine) {
    start_up(program);
    backend.type("N\n");
    EXPECT_EQ(show_first_menu(program), ScreenId::second_menu);
    EXPECT_EQ(row_text(screen(), 1), kStars);
    EXPECT_EQ(row_trimmed(screen(), 2),
              "Si tienes las Coordenadas y quieres el Locator, escribir --> S");
    EXPECT_EQ(row_trimmed(screen(), 3),
              "Si tienes el Locator y quieres las Coordenadas, escribir --> N");
    EXPECT_EQ(row_text(screen(), 4), kStars);
    // The prompt takes 36 columns, so the typed N stands in column 37 with a blank after it.
    EXPECT_EQ(row_text(screen(), 5).substr(0, 38), "Coordenadas --> WW Locator    (S) ? N ");
    // Covers the rows below the menu too: the whole screen has to be blue, not just the cells with
    // text. ASSERT stops at the first wrong row instead of reporting 25 of them.
    for (int r = 1; r <= 25; ++r) {
        ASSERT_TRUE(test::row_background_is(screen(), r, 1, 80, 1)) << "row " << r;
        ASSERT_EQ(test::foreground_at(screen(), r, 1), 15);
    }
}

struct AnswerCase {
    const char* typed;
    ScreenId first_menu_leads_to;
    ScreenId second_menu_leads_to;
};

class MenuAnswerTest : public MenuTest, public ::testing::WithParamInterface<AnswerCase> {};

// Both menus get the same answer, and the second is shown whatever the first returned. Blanks
// around the answer and a pair of quotes do not count; what is left must be exactly one S or s, so
// "SI" and an empty line both mean no.
TEST_P(MenuAnswerTest, OnlyCapitalOrSmallSLeadsOn) {
    const AnswerCase& c = GetParam();
    start_up(program);
    backend.type(std::string(c.typed) + "\n" + c.typed + "\n");
    EXPECT_EQ(show_first_menu(program), c.first_menu_leads_to);
    EXPECT_EQ(show_second_menu(program), c.second_menu_leads_to);
}

// The typed texts hold blanks, quotes or nothing at all, which test names may not contain, so
// words_for_text turns them into words.
INSTANTIATE_TEST_SUITE_P(
    Answers, MenuAnswerTest,
    ::testing::Values(AnswerCase{"S", ScreenId::enter_coordinates, ScreenId::enter_locator},
                      AnswerCase{"s", ScreenId::enter_coordinates, ScreenId::enter_locator},
                      AnswerCase{"  s  ", ScreenId::enter_coordinates, ScreenId::enter_locator},
                      AnswerCase{"N", ScreenId::second_menu, ScreenId::farewell},
                      AnswerCase{"n", ScreenId::second_menu, ScreenId::farewell},
                      AnswerCase{"", ScreenId::second_menu, ScreenId::farewell},
                      AnswerCase{"SI", ScreenId::second_menu, ScreenId::farewell},
                      AnswerCase{"si", ScreenId::second_menu, ScreenId::farewell},
                      AnswerCase{"x", ScreenId::second_menu, ScreenId::farewell},
                      AnswerCase{"\"S\"", ScreenId::enter_coordinates, ScreenId::enter_locator}),
    [](const auto& info) { return "answer_" + test::words_for_text(info.param.typed); });

TEST_F(MenuTest, SecondMenuOnAClearedScreen) {
    start_up(program);
    backend.type("N\nN\n");
    ASSERT_EQ(show_first_menu(program), ScreenId::second_menu);
    ASSERT_EQ(show_second_menu(program), ScreenId::farewell);
    // Stars on row 1 and the prompt on row 5 show that the second menu replaced the first; without
    // clearing it would begin below the first prompt.
    EXPECT_EQ(row_text(screen(), 1), kStars);
    EXPECT_EQ(row_trimmed(screen(), 2),
              "Si tienes el Locator y quieres las Coordenadas, escribir --> S");
    EXPECT_EQ(row_trimmed(screen(), 3),
              "Si quieres salir, escribir --------------------------------> N");
    EXPECT_EQ(row_text(screen(), 4), kStars);
    EXPECT_EQ(row_trimmed(screen(), 5), "WW Locator --> Coordenadas    (S) ? N");
    EXPECT_EQ(row_trimmed(screen(), 6), "");
}

// An S taken from "S,N" would lead to the same screen as the later "s", so the returned value
// alone proves nothing. The message on row 7 and the new prompt on row 8 show that the question
// was asked again.
TEST_F(MenuTest, CommaAnswerIsAskedAgainBeforeItIsCompared) {
    start_up(program);
    backend.type("S,N\ns\n");
    EXPECT_EQ(show_first_menu(program), ScreenId::enter_coordinates);
    EXPECT_EQ(row_trimmed(screen(), 7), "Ricominciare da capo");
    EXPECT_EQ(row_trimmed(screen(), 8), "Coordenadas --> WW Locator    (S) ? s");
}

TEST_F(MenuTest, WholeRunToTheFarewell) {
    backend.type("N\nN\n");
    EXPECT_EQ(run_program(program), 0);
    EXPECT_EQ(program.console.ending, Ending::normal);
    EXPECT_EQ(row_trimmed(screen(), 1), " Ciao e buoni DX  73 da Velantro Q9ZZQ - ZQRT 905");
    EXPECT_EQ(row_text(screen(), 1).substr(0, 50),
              " Ciao e buoni DX  73 da Velantro Q9ZZQ - ZQRT 905 ");
    for (int r = 1; r <= 25; ++r) ASSERT_TRUE(test::row_background_is(screen(), r, 1, 80, 0));
    // Column 2 is the first letter of the farewell, since the text begins with a blank.
    EXPECT_EQ(test::foreground_at(screen(), 1, 2), 15);
    // The screen keeps the colour index as it was set, 8, while the cells checked above show it as
    // background 0.
    EXPECT_EQ(screen().background, 8);
    EXPECT_EQ(backend.finishes, 1);
}

// Only the first menu has an answer. The second finds the input at its end and acts as if N had
// been typed, with exit status 0.
TEST_F(MenuTest, EndOfInputAtAPromptGoesToTheFarewell) {
    backend.type("N\n");
    EXPECT_EQ(run_program(program), 0);
    EXPECT_EQ(row_trimmed(screen(), 1), " Ciao e buoni DX  73 da Velantro Q9ZZQ - ZQRT 905");
}

// A break that came before the first screen: nothing of the menu is drawn.
TEST_F(MenuTest, BreakRequestBeforeTheFirstScreenStopsAtOnce) {
    backend.type("N\nN\n");
    // Keys count from 0, so the request is already there before the first N is read, and both
    // queued answers stay without effect.
    backend.request_break_before_key(0);
    // 130 is the usual status for an interrupted program: 128 + 2, the number of SIGINT.
    EXPECT_EQ(run_program(program), 130);
    EXPECT_EQ(row_trimmed(screen(), 1), "*Interruzione*");
    EXPECT_EQ(row_trimmed(screen(), 2), "Premere un tasto per tornare al sistema");
    for (int r = 3; r <= 25; ++r) EXPECT_EQ(row_trimmed(screen(), r), "") << "row " << r;
}

TEST_F(MenuTest, BreakRequestFromOutsideStopsTheRunWith130) {
    backend.type("N\nN\n");
    // Keys 0 and 1 are the first N and its line end, so key 2 would be the second menu's answer.
    backend.request_break_before_key(2);  // after the first menu's answer
    EXPECT_EQ(run_program(program), 130);
    EXPECT_EQ(program.console.ending, Ending::break_request);
}

}  // namespace
}  // namespace wwl
