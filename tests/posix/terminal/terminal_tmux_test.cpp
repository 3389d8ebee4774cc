// The built program in a real terminal emulator. tmux runs it in a window of
// its own, keys are pressed with send-keys as a person presses them, and the
// window is read back cell by cell and compared with the console's own
// screen after the same keys, run here through the program itself.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/keys.hpp"
#include "console/scripted_backend.hpp"
#include "flow/program.hpp"
#include "support/console_fixture.hpp"
#include "support/names.hpp"
#include "support/tmux.hpp"
#include "terminal/renderer.hpp"

namespace wwl {
namespace {

using namespace std::chrono_literals;
using test::Pane;
using test::PaneCell;
using test::TmuxSession;

constexpr auto kPatience = 20s;

constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kGreen = 2;
constexpr int kRed = 4;
constexpr int kBrown = 6;

// ---- The model: the program itself, fed the same keys ----------------------

struct ModelRun {
    Screen screen;
    bool ended = false;
    int exit_status = 0;
};

// The screen as the program shows it when it asks for a key beyond the
// script, which is what a terminal shows while the program waits, or as the
// program leaves it.
ModelRun run_model(const std::vector<Key>& keys) {
    test::SnapshotBackend backend(keys);
    backend.snapshot_before_key = keys.size();
    auto program = std::make_unique<Program>();
    program->console.backend = &backend;
    const int status = run_program(*program);
    return {backend.snapshot.value_or(program->console.screen), backend.ended_before_snapshot,
            status};
}

// ---- Comparing the window with the model -----------------------------------

// The character the window should show: the model's within its 80 columns
// and 25 rows, blanks beyond them. '\0' for the edge mark's column of a
// window wider than 80, where the mark or a blank may stand.
char expected_char(const Screen& model, int width, int r, int c) {
    if (width > kColumns && c == width)
        return '\0';
    return r <= kRows && c <= kColumns ? model.at(r, c).ch : ' ';
}

bool row_matches(const Pane& pane, const Screen& model, int width, int r, std::string& want) {
    want.clear();
    bool same = true;
    for (int c = 1; c <= width; ++c) {
        const char expected = expected_char(model, width, r, c);
        const char got = pane.at(r, c).ch;
        want += expected == '\0' ? got : expected;
        if (expected == '\0' ? (got != test::kEdgeMark && got != ' ') : got != expected)
            same = false;
    }
    return same;
}

// The colours of one cell: the background wherever tmux reports the cell;
// the foreground and blinking on characters, since tmux keeps erased blanks
// in its default foreground. In a window wider than 80 the edge mark makes
// tmux report every cell, and an unreported one is a fault of its own.
std::string colour_difference(const PaneCell& got, const Cell& want, bool complete) {
    std::ostringstream out;
    if (!got.reported) {
        if (complete)
            out << "not reported";
        return out.str();
    }
    if (got.background != background_of(want.attr))
        out << "background " << got.background << ", model " << background_of(want.attr);
    else if (want.ch != ' ' && got.foreground != foreground_of(want.attr))
        out << "foreground " << got.foreground << ", model " << foreground_of(want.attr);
    else if (want.ch != ' ' && got.blink != blinks(want.attr))
        out << "blink " << got.blink << ", model " << blinks(want.attr);
    return out.str();
}

// Everything that differs between the window and the model, one line a
// row; empty when they agree.
std::string differences(const Pane& pane, const Screen& model, int width, int height,
                        bool with_cursor) {
    std::ostringstream out;
    if (pane.height() != height)
        return "the window shows " + std::to_string(pane.height()) + " rows, not " +
               std::to_string(height) + "\n";
    std::string want;
    for (int r = 1; r <= height; ++r) {
        if (!row_matches(pane, model, width, r, want)) {
            out << "row " << r << "\n  window [" << pane.row_text(r) << "]\n  model  [" << want
                << "]\n";
            continue;
        }
        if (r > kRows)
            continue;
        for (int c = 1; c <= kColumns; ++c) {
            const std::string diff =
                colour_difference(pane.at(r, c), model.at(r, c), width > kColumns);
            if (!diff.empty()) {
                out << "row " << r << " column " << c << ": " << diff << "\n";
                break;
            }
        }
    }
    if (with_cursor) {
        const int row = std::min(model.row, std::min(height, kRows));
        const int col = visible_cursor_column(model);
        if (pane.cursor_row != row || pane.cursor_col != col)
            out << "cursor at " << pane.cursor_row << "," << pane.cursor_col << ", model " << row
                << "," << col << "\n";
    }
    return out.str();
}

// Row r of the program's 80 columns, without its trailing blanks.
std::string program_row(const Pane& pane, int r) {
    std::string text = pane.row_text(r).substr(0, kColumns);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool shows_background(const Pane& pane, int background) {
    for (const auto& row : pane.rows)
        for (const PaneCell& cell : row)
            if (cell.reported && cell.background == background)
                return true;
    return false;
}

int row_starting(const Pane& pane, const std::string& text) {
    for (int r = 1; r <= pane.height(); ++r)
        if (pane.row_text(r).rfind(text, 0) == 0)
            return r;
    return 0;
}

bool only_printable_ascii(const Pane& pane) {
    for (const auto& row : pane.rows)
        for (const PaneCell& cell : row)
            if (static_cast<unsigned char>(cell.ch) < 0x20 ||
                static_cast<unsigned char>(cell.ch) >= 0x7F)
                return false;
    return true;
}

// ---- What is pressed ---------------------------------------------------------

// One thing a person does at the keyboard: what tmux sends for it, and the
// keys the model reads for it.
struct Stroke {
    enum class Way { key, text, paste };
    Way way;
    std::string sent;
    std::vector<Key> model;
};

Stroke typed(const std::string& text) {
    return {Stroke::Way::text, text, keys_of_text(text)};
}
// Bytes typed that are no key of the line editor: none of them shows.
Stroke typed_unseen(const std::string& bytes) {
    return {Stroke::Way::text, bytes, {}};
}
Stroke pressed(const std::string& name, KeyCode code) {
    return {Stroke::Way::key, name, {key(code)}};
}
Stroke pasted(const std::string& bytes, const std::string& seen) {
    return {Stroke::Way::paste, bytes, keys_of_text(seen)};
}
const Stroke kEnter = pressed("Enter", KeyCode::enter);

std::vector<Stroke> answer(const std::string& text) {
    if (text.empty())
        return {kEnter};
    return {typed(text), kEnter};
}

const std::vector<std::string> kCoordinatesAnswers = {"41", "42", "50", "72", "43", "39"};
constexpr const char* kLocatorBar = " WORLD WIDE LOCATOR = F N  3  1 P R ";

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

class InTmux : public testing::Test {
  protected:
    void SetUp() override {
        if (!test::tmux_available()) {
            constexpr const char* kInstall =
                "tmux is not installed: the tests in a real terminal need the Debian package "
                "tmux (tools/deps test installs it)";
            // Continuous integration must run them: there a missing tmux fails.
            if (std::getenv("CI") != nullptr)
                FAIL() << kInstall;
            GTEST_SKIP() << kInstall;
        }
    }

    void TearDown() override {
        session.reset();
        if (!scratch_.empty())
            std::filesystem::remove_all(scratch_);
    }

    // A folder of the test's own, removed after it.
    std::string scratch_folder() {
        std::string folder = testing::TempDir() + "wwl-tmux-test-XXXXXX";
        if (mkdtemp(folder.data()) != nullptr)
            scratch_ = folder;
        return scratch_;
    }

    void start(int width, int height, const std::vector<std::string>& environment = {},
               const std::string& command = quoted(WWLOCATOR_BINARY)) {
        session = std::make_unique<TmuxSession>(command, width, height, environment);
    }

    void press(const Stroke& stroke) {
        switch (stroke.way) {
            case Stroke::Way::key:
                session->send_keys({stroke.sent});
                break;
            case Stroke::Way::text:
                session->type(stroke.sent);
                break;
            case Stroke::Way::paste:
                session->paste(stroke.sent);
                break;
        }
        keys.insert(keys.end(), stroke.model.begin(), stroke.model.end());
    }
    void press(const std::vector<Stroke>& strokes) {
        for (const Stroke& s : strokes) press(s);
    }

    // Waits until the window shows what the model shows after every key so
    // far, cursor included.
    testing::AssertionResult shows_model() {
        const ModelRun model = run_model(keys);
        std::string diff;
        const bool same = session->wait_for(
            [&](const Pane& pane) {
                last = pane;
                diff = differences(pane, model.screen, session->width(), session->height(), true);
                return diff.empty();
            },
            kPatience);
        if (same)
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "after " << keys.size() << " keys the window is not the model's screen:\n"
               << diff;
    }

    // The program has ended with `status` and left the model's last screen.
    testing::AssertionResult ended_as_model(int status) {
        const int got = session->wait_for_exit(kPatience);
        if (got != status)
            return testing::AssertionFailure() << "exit status " << got << ", not " << status;
        const ModelRun model = run_model(keys);
        if (!model.ended || model.exit_status != status)
            return testing::AssertionFailure() << "the model did not end with " << status;
        last = session->capture();
        const std::string diff =
            differences(last, model.screen, session->width(), session->height(), false);
        if (diff.empty())
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the last screen is not the model's:\n" << diff;
    }

    std::unique_ptr<TmuxSession> session;
    std::vector<Key> keys;
    Pane last;  // the window as last read

  private:
    std::string scratch_;
};

// ---- Both conversions, cell by cell ------------------------------------------

struct Window {
    const char* name;
    int width;
    int height;
    const char* colorterm;  // nullptr: the 16 ANSI colours
};

void PrintTo(const Window& w, std::ostream* os) {
    *os << w.name;
}

class InWindow : public InTmux, public testing::WithParamInterface<Window> {
  protected:
    void start_window() {
        const Window& w = GetParam();
        std::vector<std::string> environment;
        if (w.colorterm)
            environment.push_back(std::string("COLORTERM=") + w.colorterm);
        start(w.width, w.height, environment);
    }
};

class Conversion : public InWindow {};

TEST_P(Conversion, CoordinatesToLocatorAsTheModelShowsIt) {
    start_window();
    ASSERT_TRUE(shows_model()) << "the first menu";
    EXPECT_TRUE(shows_background(last, kBlue));
    press(answer("S"));
    ASSERT_TRUE(shows_model()) << "the coordinate entry";
    EXPECT_TRUE(shows_background(last, kGreen));
    for (const std::string& a : kCoordinatesAnswers) {
        press(answer(a));
        ASSERT_TRUE(shows_model()) << "after " << a;
    }
    EXPECT_TRUE(shows_background(last, kBrown));
    EXPECT_TRUE(shows_background(last, kRed));
    const int bar = row_starting(last, kLocatorBar);
    ASSERT_GT(bar, 0) << "no red bar with F N 3 1 P R";
    EXPECT_EQ(last.at(bar, 1).background, kRed);

    press(answer("N"));
    ASSERT_TRUE(shows_model()) << "the second menu";
    press(answer("N"));
    ASSERT_TRUE(ended_as_model(0));
    EXPECT_EQ(program_row(last, 1), " Ciao e buoni DX  73 da Velantro Q9ZZQ - ZQRT 905");
    EXPECT_TRUE(shows_background(last, kBlack));
    EXPECT_FALSE(shows_background(last, kBlue));
}

TEST_P(Conversion, LocatorToCoordinatesAsTheModelShowsIt) {
    start_window();
    ASSERT_TRUE(shows_model());
    press(answer("N"));
    ASSERT_TRUE(shows_model()) << "the second menu";
    press(answer("S"));
    ASSERT_TRUE(shows_model()) << "the locator entry";
    EXPECT_TRUE(shows_background(last, kRed));
    press(answer("KN05AA"));
    ASSERT_TRUE(shows_model()) << "the coordinate result";
    EXPECT_GT(row_starting(last, "Latitud  (+N / -S) Grados Sexagesimales =  45  1  15"), 0);
    press(answer(""));
    ASSERT_TRUE(ended_as_model(0));
    EXPECT_TRUE(shows_background(last, kBlack));
}

// 81 columns: the edge mark in column 81 makes tmux report the colours of
// every cell of the program's 80, erased ones too.
INSTANTIATE_TEST_SUITE_P(Tmux, Conversion,
                         testing::Values(Window{"window_80x25", 80, 25, nullptr},
                                         Window{"every_cell_81x25", 81, 25, nullptr},
                                         Window{"truecolor_81x25", 81, 25, "truecolor"}),
                         test::NameOfCase{});

// Refused locators fill the screen past row 24 on the red prompt's
// background, and the result scrolls on: the terminal scrolls rows 1 to 24
// only, or the whole of a 24-row window, and each new row 24 is red or blue
// from end to end as in the model.
class Scrolling : public InWindow {};

TEST_P(Scrolling, RefusalsRunPastRowTwentyFour) {
    start_window();
    ASSERT_TRUE(shows_model());
    press(answer("N"));
    press(answer("S"));
    ASSERT_TRUE(shows_model());
    for (int refused = 1; refused <= 6; ++refused) {
        press(answer("ZZ"));
        ASSERT_TRUE(shows_model()) << refused << " refused";
    }
    press(answer("KN05AA"));
    ASSERT_TRUE(shows_model());
    EXPECT_TRUE(shows_background(last, kRed));
}

INSTANTIATE_TEST_SUITE_P(Tmux, Scrolling,
                         testing::Values(Window{"region_of_25_rows", 81, 25, nullptr},
                                         Window{"window_of_24_rows", 81, 24, nullptr}),
                         test::NameOfCase{});

// ---- Editing keys as a person presses them -----------------------------------

TEST_F(InTmux, EditingKeysPasteAndWrapAsTheModelShowsThem) {
    start(80, 25);
    ASSERT_TRUE(shows_model());
    // A long text typed at once wraps at column 80; Esc takes it all back.
    // A paste beyond the line's 255 characters keeps the first 255.
    const std::vector<Stroke> first_menu = {
        typed(std::string(30, 'x') + " " + std::string(29, 'y')),
        pressed("Escape", KeyCode::clear_line),
        pasted(std::string(300, 'p'), std::string(300, 'p')),
        pressed("Escape", KeyCode::clear_line),
    };
    for (const Stroke& s : first_menu) {
        press(s);
        ASSERT_TRUE(shows_model()) << "after " << s.sent;
    }
    press(answer("S"));
    ASSERT_TRUE(shows_model());

    // Each key waits for its effect before the next, as a person's do: an
    // Esc followed at once by a character would be Alt with it.
    const std::vector<Stroke> latitude_degrees = {
        typed("7"),
        pressed("Escape", KeyCode::clear_line),   // ""
        typed("1 2"),                             // "1 2|"
        pressed("C-Left", KeyCode::word_left),    // "1 |2"
        pressed("Home", KeyCode::home),           // "|1 2"
        pressed("C-Right", KeyCode::word_right),  // "1 |2"
        pressed("DC", KeyCode::del),              // "1 |"
        pressed("BSpace", KeyCode::backspace),    // "1|"
        pressed("Left", KeyCode::left),           // "|1"
        pressed("IC", KeyCode::insert),           // insert on
        typed("4"),                               // "4|1"
        pressed("End", KeyCode::end),             // "41|"
        pressed("Tab", KeyCode::tab),             // "41      |"
        kEnter,
    };
    for (const Stroke& s : latitude_degrees) {
        press(s);
        ASSERT_TRUE(shows_model()) << "after " << s.sent;
    }
    // A pasted line, then the rest of the entry pasted as one burst.
    press(pasted("42\n", "42\n"));
    ASSERT_TRUE(shows_model());
    press(pasted("50\n72\n43\n39\n", "50\n72\n43\n39\n"));
    ASSERT_TRUE(shows_model());
    EXPECT_GT(row_starting(last, kLocatorBar), 0) << "the edited 41 did not give F N 3 1 P R";
}

// Typed or pasted, bytes that are not printable ASCII never reach the
// window: it shows only the program's own characters.
TEST_F(InTmux, OddBytesNeverReachTheWindow) {
    start(80, 25);
    ASSERT_TRUE(shows_model());
    press({typed("A"), typed_unseen("\xc3\xa9\xe2\x82\xac\xc3\xbc"), typed("B"),
           typed_unseen("\x1b[99~\x1b[1;5A\x1bOx\x1b[[Z"), typed("C"),
           typed_unseen("\x01\x07\x0f\x1c\x1d\x1e\x1f"), typed("D")});
    press(
        pasted("\xe2\x82\xac"
               "E\x9b"
               "F\x1b[31mG\x1b[200~",
               "EFG"));
    ASSERT_TRUE(shows_model());
    EXPECT_EQ(last.row_trimmed(5), "Coordenadas --> WW Locator    (S) ? ABCDEFG");
    EXPECT_TRUE(only_printable_ascii(last));
    press(kEnter);
    ASSERT_TRUE(shows_model()) << "the second menu";
    EXPECT_TRUE(only_printable_ascii(last));
}

// ---- Window sizes --------------------------------------------------------------

// 24 rows: row 25 is not drawn, so no write meant for it lands on row 24,
// and the line end after the repeat prompt on row 24 scrolls the window by
// exactly the one row that the screen scrolls.
TEST_F(InTmux, EightyByTwentyFourShowsRowsOneToTwentyFour) {
    start(80, 24);
    ASSERT_TRUE(shows_model());
    press(answer("S"));
    for (const std::string& a : kCoordinatesAnswers) press(answer(a));
    ASSERT_TRUE(shows_model());
    EXPECT_EQ(last.row_trimmed(24), "Otro calculo  (S/N): ?");
    // Drawn again in full, for a wider window, row 24 keeps its prompt.
    session->resize(90, 24);
    ASSERT_TRUE(shows_model()) << "made wider";
    press(answer("N"));
    ASSERT_TRUE(shows_model()) << "the second menu";
}

bool shows_too_small(const Pane& pane, int width) {
    if (pane.row_trimmed(1) != window_too_small_text(width))
        return false;
    for (int r = 2; r <= pane.height(); ++r)
        if (!pane.row_trimmed(r).empty())
            return false;
    return true;
}

// Made smaller while a prompt waits, the window asks to be larger; made
// larger again, it shows the screen intact, with what was typed meanwhile.
TEST_F(InTmux, SmallerAndLargerAgainWhileAPromptWaits) {
    start(80, 25);
    ASSERT_TRUE(shows_model());
    press(answer("S"));
    press(typed("4"));
    ASSERT_TRUE(shows_model());

    session->resize(60, 20);
    ASSERT_TRUE(session->wait_for([](const Pane& p) { return shows_too_small(p, 60); }, kPatience))
        << session->capture_text();
    press(typed("1"));

    session->resize(100, 30);
    ASSERT_TRUE(shows_model()) << "grown to 100x30";
    press(kEnter);
    press(answer("42"));
    ASSERT_TRUE(shows_model()) << "typed in 100x30";

    session->resize(80, 25);
    ASSERT_TRUE(shows_model()) << "back to 80x25";
    for (const char* a : {"50", "72", "43", "39"}) press(answer(a));
    ASSERT_TRUE(shows_model());
    EXPECT_GT(row_starting(last, kLocatorBar), 0);
}

// ---- The break key -------------------------------------------------------------

std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Ctrl+C at a prompt: "*Interruzione*" where the cursor stood, the stop
// sequence, one key that is not shown, exit status 130, and the shell gets
// its terminal back with the modes it had.
TEST_F(InTmux, CtrlCAtAPromptGivesTheShellItsTerminalBack) {
    const std::string dir = scratch_folder();
    ASSERT_FALSE(dir.empty());
    const std::string before = dir + "/before";
    const std::string after = dir + "/after";
    start(80, 25, {},
          "stty -g > " + quoted(before) + "; " + quoted(WWLOCATOR_BINARY) +
              "; status=$?; stty -g > " + quoted(after) + "; exit $status");
    ASSERT_TRUE(shows_model());
    press(answer("S"));
    press(typed("4"));
    press(pressed("C-c", KeyCode::break_request));
    ASSERT_TRUE(shows_model()) << "the stop sequence";
    const Pane stopped = last;
    const int prompt_row = row_starting(stopped, "Latitud    GRADOS");
    ASSERT_GT(prompt_row, 0);
    EXPECT_TRUE(program_row(stopped, prompt_row).ends_with("? 4*Interruzione*"))
        << stopped.row_text(prompt_row);
    EXPECT_EQ(program_row(stopped, prompt_row + 1), "Premere un tasto per tornare al sistema");

    // A key pressed during the stop sequence's short pause is discarded, so
    // keys are pressed until the program has ended.
    int status = -1;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (status < 0 && std::chrono::steady_clock::now() < deadline) {
        session->send_keys({"x"}, true);
        status = session->wait_for_exit(200ms);
    }
    EXPECT_EQ(status, 130);
    const Pane left = session->capture();
    for (int r = 1; r <= prompt_row + 1; ++r)
        EXPECT_EQ(program_row(left, r), program_row(stopped, r)) << "row " << r;
    ASSERT_FALSE(read_file(before).empty());
    EXPECT_EQ(read_file(after), read_file(before));
}

}  // namespace
}  // namespace wwl
