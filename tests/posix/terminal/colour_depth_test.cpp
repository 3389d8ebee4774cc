// The PC palette on terminals of 16, 256 and 24-bit colours: which the
// program picks from TERM and COLORTERM, and the 256-colour indexes drawn.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "console/console.hpp"
#include "support/pty.hpp"
#include "terminal/renderer.hpp"

namespace wwl {
namespace {

struct DepthCase {
    const char* name;  // what the case tries
    const char* term;
    const char* colorterm;
    bool truecolor;
    bool indexed256;
};

void PrintTo(const DepthCase& c, std::ostream* os) {
    *os << "TERM " << (c.term ? c.term : "unset") << " COLORTERM "
        << (c.colorterm ? c.colorterm : "unset");
}

class ColourDepth : public testing::TestWithParam<DepthCase> {};

TEST_P(ColourDepth, ChosenFromTermAndColorterm) {
    const DepthCase& c = GetParam();
    const RenderOptions options = colour_options(c.term, c.colorterm);
    EXPECT_EQ(options.truecolor, c.truecolor);
    EXPECT_EQ(options.indexed256, c.indexed256);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, ColourDepth,
    testing::Values(DepthCase{"term_256color", "xterm-256color", nullptr, false, true},
                    DepthCase{"empty_colorterm_keeps_256", "tmux-256color", "", false, true},
                    DepthCase{"other_colorterm_keeps_256", "screen-256color", "yes", false, true},
                    DepthCase{"colorterm_truecolor", "xterm-256color", "truecolor", true, false},
                    DepthCase{"colorterm_24bit", "xterm", "24bit", true, false},
                    DepthCase{"plain_xterm_16", "xterm", nullptr, false, false},
                    DepthCase{"linux_console_16", "linux", nullptr, false, false},
                    DepthCase{"no_term_16", nullptr, nullptr, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The nearest colours of the 6x6x6 cube and the grey ramp, never 0 to 15,
// which users may have changed.
TEST(Indexed256, NearestFixedColourOfEachPcColour) {
    const int expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                              240, 63, 83, 87, 203, 207, 227, 231};
    for (int pc = 0; pc < 16; ++pc)
        EXPECT_EQ(indexed256_of_pc(pc), expected[pc]) << "PC colour " << pc;
}

TEST(Indexed256, BrownBackgroundIsDrawnWith130) {
    Console console;
    set_colors(console, 15, 6);
    clear_screen(console);
    write_char(console, 'x');
    Renderer renderer{RenderOptions{false, true}, TerminalSize{25, 80}};
    const std::string out = renderer.update(console.screen);
    EXPECT_NE(out.find("\x1b[0;38;5;231;48;5;130m"), std::string::npos) << out;
}

// The program under a pseudo-terminal with TERM=xterm-256color and no
// COLORTERM, through a script that sets TERM for it.
TEST(Indexed256, BrownLongitudePromptOnAPseudoTerminal) {
    std::string dir = (std::filesystem::temp_directory_path() / "wwlocator_colour_XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    // Removed however the test ends.
    const std::unique_ptr<std::string, void (*)(std::string*)> removed(
        &dir, [](std::string* path) { std::filesystem::remove_all(*path); });
    const std::string script = dir + "/run";
    {
        std::ofstream out(script);
        out << "#!/bin/sh\nTERM=xterm-256color exec '" << WWLOCATOR_BINARY << "'\n";
    }
    ASSERT_EQ(chmod(script.c_str(), 0700), 0);
    {
        test::PtySession session(script);
        ASSERT_TRUE(session.started());
        ASSERT_TRUE(session.wait_for("(S) ?")) << session.output;
        session.type("S\r");
        ASSERT_TRUE(session.wait_for("Latitud    GRADOS")) << session.output;
        const std::size_t mark = session.output.size();
        session.type("41\r42\r50\r");
        ASSERT_TRUE(session.wait_for("Longitud   GRADOS", mark)) << session.output.substr(mark);
        const std::string longitude = session.output.substr(mark);
        EXPECT_NE(longitude.find("48;5;130m"), std::string::npos) << longitude;
        EXPECT_EQ(longitude.find("\x1b[43m"), std::string::npos) << longitude;
        session.type("\x03");
        session.press_keys_until_exit();
    }
}

}  // namespace
}  // namespace wwl
