// Saving and giving back the Windows console's modes, with a console that
// only records what is asked of it.
#include "terminal/windows_console_modes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wwl {
namespace {

using namespace console_mode;

// A console's usual modes: line editing with echo and Ctrl+C as a signal,
// quick edit on; the output wraps and knows no escape sequences.
constexpr ConsoleModes kUsual{processed_input | line_input | echo_input | quick_edit |
                                  extended_flags | 0x0020 /* insert mode */,
                              processed_output | wrap_at_eol};

class FakeConsole : public ConsoleModeAccess {
  public:
    ConsoleModes modes = kUsual;
    bool is_console = true;
    bool takes_escape_sequences = true;
    bool refuses_input_modes = false;
    std::vector<std::string> calls;

    bool get_input(std::uint32_t& mode) override {
        mode = modes.input;
        return is_console;
    }
    bool get_output(std::uint32_t& mode) override {
        mode = modes.output;
        return is_console;
    }
    bool set_input(std::uint32_t mode) override {
        calls.push_back("set_input " + std::to_string(mode));
        if (refuses_input_modes && mode != kUsual.input)
            return false;
        modes.input = mode;
        return true;
    }
    bool set_output(std::uint32_t mode) override {
        calls.push_back("set_output " + std::to_string(mode));
        if (!takes_escape_sequences && (mode & virtual_terminal_processing))
            return false;
        modes.output = mode;
        return true;
    }
};

TEST(ConsoleModesTest, ProgramModesReadKeysOneByOneAndTakeEscapeSequences) {
    const ConsoleModes m = program_modes(kUsual);
    EXPECT_EQ(m.input & (processed_input | line_input | echo_input), 0u)
        << "Ctrl+C must arrive as a key, keys one by one, no echo";
    EXPECT_EQ(m.input & (quick_edit | mouse_input | virtual_terminal_input), 0u);
    EXPECT_NE(m.input & window_input, 0u) << "size changes must arrive as events";
    EXPECT_NE(m.input & extended_flags, 0u) << "quick edit is changed only with this flag";
    EXPECT_NE(m.input & 0x0020, 0u) << "a mode the program does not use stays as it was";
    EXPECT_EQ(m.output & (virtual_terminal_processing | disable_newline_auto_return),
              virtual_terminal_processing | disable_newline_auto_return);
    EXPECT_NE(m.output & processed_output, 0u);
}

TEST(ConsoleModesTest, TakeOverSetsTheProgramsModesAndGiveBackTheConsolesOwn) {
    FakeConsole console;
    ConsoleModeKeeper keeper(console);
    ASSERT_TRUE(keeper.take_over());
    EXPECT_TRUE(keeper.taken());
    EXPECT_EQ(console.modes, program_modes(kUsual));
    EXPECT_EQ(keeper.saved(), kUsual);
    keeper.give_back();
    EXPECT_FALSE(keeper.taken());
    EXPECT_EQ(console.modes, kUsual);
}

TEST(ConsoleModesTest, GiveBackHappensOnceHoweverOftenItIsCalled) {
    FakeConsole console;
    {
        ConsoleModeKeeper keeper(console);
        ASSERT_TRUE(keeper.take_over());
        keeper.give_back();
        // Someone else changes the modes after the program gave them back.
        console.modes.input = 0;
        keeper.give_back();
    }  // and the destructor gives back nothing more either
    EXPECT_EQ(console.modes.input, 0u);
    EXPECT_EQ(console.calls.size(), 4u);  // two sets to take over, two to give back
}

TEST(ConsoleModesTest, DestroyingTheKeeperGivesTheModesBack) {
    FakeConsole console;
    {
        ConsoleModeKeeper keeper(console);
        ASSERT_TRUE(keeper.take_over());
    }
    EXPECT_EQ(console.modes, kUsual);
}

TEST(ConsoleModesTest, AConsoleWithoutEscapeSequencesIsLeftAsItWas) {
    FakeConsole console;
    console.takes_escape_sequences = false;
    ConsoleModeKeeper keeper(console);
    EXPECT_FALSE(keeper.take_over());
    EXPECT_FALSE(keeper.taken());
    EXPECT_EQ(console.modes, kUsual);
    // Nothing was changed, so nothing is set to give it back.
    EXPECT_EQ(console.calls.size(), 1u);
}

TEST(ConsoleModesTest, RefusedInputModesPutTheOutputModeBack) {
    FakeConsole console;
    console.refuses_input_modes = true;
    ConsoleModeKeeper keeper(console);
    EXPECT_FALSE(keeper.take_over());
    EXPECT_FALSE(keeper.taken());
    EXPECT_EQ(console.modes, kUsual);
}

TEST(ConsoleModesTest, NoConsoleNoChange) {
    FakeConsole console;
    console.is_console = false;
    ConsoleModeKeeper keeper(console);
    EXPECT_FALSE(keeper.take_over());
    EXPECT_TRUE(console.calls.empty());
}

TEST(ConsoleModesTest, TakenAgainAfterGivingBackSavesTheModesAfresh) {
    FakeConsole console;
    ConsoleModeKeeper keeper(console);
    ASSERT_TRUE(keeper.take_over());
    keeper.give_back();
    console.modes.output |= virtual_terminal_processing;  // changed meanwhile by another program
    const ConsoleModes now = console.modes;
    ASSERT_TRUE(keeper.take_over());
    keeper.give_back();
    EXPECT_EQ(console.modes, now);
}

}  // namespace
}  // namespace wwl
