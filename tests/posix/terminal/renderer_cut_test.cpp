// An update the terminal took only part of: the renderer forgets the cells it
// did not send, so the next update puts the screen right, wherever the cut
// fell (inside a control sequence too).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.hpp"
#include "support/pty.hpp"
#include "support/screen_text.hpp"
#include "terminal/renderer.hpp"

namespace wwl {
namespace {

std::vector<std::string> model_rows(const Screen& screen) {
    std::vector<std::string> rows;
    for (int r = 1; r <= kRows; ++r) rows.push_back(test::row_trimmed(screen, r));
    return rows;
}

struct CutCase {
    const char* name;
    int lines_added;  // below the rows already there: past row 24, the screen scrolls
    int terminal_rows;
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name;
}

class RendererCut : public testing::TestWithParam<CutCase> {};

TEST_P(RendererCut, NextUpdateRedrawsWhatTheCutLeftOut) {
    Console console;
    set_colors(console, 15, 1);
    clear_screen(console);
    print_text(console, "Poner Latitud ****************", LineEnd::end);
    for (int i = 0; i < 10; ++i)
        print_text(console, "Latitud    GRADOS ? 4" + std::to_string(i), LineEnd::end);
    const Screen before = console.screen;
    set_colors(console, 14, 4);
    for (int i = 0; i < GetParam().lines_added; ++i)
        print_text(console, "Ricominciare da capo " + std::to_string(i), LineEnd::end);
    print_text(console, "Coordenadas --> WW Locator    (S) ? ");
    const Screen after = console.screen;

    const TerminalSize size{GetParam().terminal_rows, kColumns};
    Renderer reference(RenderOptions{}, size);
    reference.update(before);
    const std::string whole = reference.update(after);
    ASSERT_GT(whole.size(), 20u);
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        Renderer renderer(RenderOptions{}, size);
        std::string shown = renderer.update(before);
        ASSERT_EQ(renderer.update(after), whole);
        shown += whole.substr(0, cut);
        renderer.sent(cut);
        shown += renderer.update(after);
        std::vector<std::string> want = model_rows(after);
        want.resize(static_cast<std::size_t>(size.rows));
        EXPECT_EQ(test::rows_shown(shown, size.rows, size.columns), want)
            << "cut after byte " << cut;
        EXPECT_EQ(renderer.update(after), "") << "cut after byte " << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(Cuts, RendererCut,
                         testing::Values(CutCase{"rows_below", 5, 25},
                                         CutCase{"scroll_in_the_region", 14, 25},
                                         CutCase{"scroll_on_24_rows", 14, 24},
                                         CutCase{"more_than_a_screen", 40, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RendererWholeUpdate, SentInFullChangesNothing) {
    Console console;
    set_colors(console, 15, 1);
    clear_screen(console);
    print_text(console, "Latitud ? 41");
    Renderer renderer;
    const std::string out = renderer.update(console.screen);
    renderer.sent(out.size());
    EXPECT_EQ(renderer.update(console.screen), "");
}

// The message of a small terminal: the whole text, or the longest shorter
// form that fits; never a sentence cut short.
struct TooSmallCase {
    int columns;
    const char* shown;
};

void PrintTo(const TooSmallCase& c, std::ostream* os) {
    *os << c.columns << " columns";
}

class WindowTooSmall : public testing::TestWithParam<TooSmallCase> {};

TEST_P(WindowTooSmall, LongestFormThatFits) {
    EXPECT_EQ(window_too_small_text(GetParam().columns), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, WindowTooSmall,
    testing::Values(
        TooSmallCase{79, "Ventana demasiado pequena: se necesitan 80 columnas y 24 filas"},
        TooSmallCase{62, "Ventana demasiado pequena: se necesitan 80 columnas y 24 filas"},
        TooSmallCase{61, "Ventana demasiado pequena: se necesitan 80x24"},
        TooSmallCase{40, "Ventana pequena: se necesitan 80x24"},
        TooSmallCase{22, "Ventana pequena: 80x24"}, TooSmallCase{13, "Ventana 80x24"},
        TooSmallCase{12, "80x24"}, TooSmallCase{3, "80x"}),
    [](const auto& info) { return "columns_" + std::to_string(info.param.columns); });

}  // namespace
}  // namespace wwl
