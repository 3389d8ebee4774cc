// What whole sessions send down the line, counted through the renderer as
// the terminal back end would write it while a person types: the echo of a
// typed character costs the character and, on average, little more; a
// screen that runs past row 24 scrolls instead of being drawn again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/metered_backend.hpp"
#include "support/names.hpp"

namespace wwl {
namespace {

using test::MeteredBackend;
using test::Update;

std::vector<Update> run_metered(std::string_view typed, TerminalSize size = {kRows, kColumns}) {
    MeteredBackend backend(typed, size);
    EXPECT_EQ(test::run_session(backend), 0);
    // The update as the program ends is the farewell's, no echo.
    std::vector<Update> updates = backend.updates();
    if (!updates.empty() && updates.back().at_finish)
        updates.pop_back();
    return updates;
}

bool follows_character(const Update& u) {
    return u.after && u.after->code == KeyCode::character;
}

struct TypedSession {
    const char* name;
    const char* typed;
};

void PrintTo(const TypedSession& s, std::ostream* os) {
    *os << s.name;
}

// A whole session through every screen: positions of all four quarters of
// the globe, locators in either case, mistakes put right, refusals among
// them. "\x7f" is Backspace.
const TypedSession kSessions[] = {
    {"TypicalRun", "S\n41\n42\n50\n72\n43\n39\nN\nS\nKN05AA\n\n"},
    {"DayAtTheKeyboard",
     "S\n41\n42\n50\n72\n43\n39\n"
     "S\n-33\n-52\n-4\n-151\n-12\n-36\n"
     "S\n45\n30\n0\n-9\n-11\x7f\x7f\x7f-11\n0\n"
     "S\n95\n45\n75\n0\n1E39\n0\n-10\n-0\n0\n"
     "N\nS\nKN05AA\nS\njn45ab\nS\nJN4\nJN45\nS\nQF56OE\x7f"
     "D\nS\nFN31PR\n\n"},
    {"LocatorAfterLocator",
     "N\nS\nKN05AA\nS\nJN45AB\nS\nFN31PR\nS\nQF56OD\nS\nIO91WM\nS\nPM95VQ\nS\nGG66RQ\nS\n"
     "RE78IR\nN\n"},
};

class EchoBytes : public testing::TestWithParam<TypedSession> {};

// The floor is the character itself; the goal is 1.5 bytes on average.
TEST_P(EchoBytes, TypedCharacterCostsAtMostOneAndAHalfBytesOnAverage) {
    const std::vector<Update> updates = run_metered(GetParam().typed);
    std::size_t characters = 0;
    std::size_t bytes = 0;
    std::string costly;
    for (const Update& u : updates) {
        if (!follows_character(u))
            continue;
        ++characters;
        bytes += u.bytes.size();
        EXPECT_NE(u.bytes.find(u.after->ch), std::string::npos)
            << "'" << u.after->ch << "' is not echoed";
        if (u.bytes.size() > 1)
            costly += " '" + std::string(1, u.after->ch) + "':" + std::to_string(u.bytes.size());
    }
    ASSERT_GT(characters, 10u);
    const double average = static_cast<double>(bytes) / static_cast<double>(characters);
    EXPECT_LE(average, 1.5) << bytes << " bytes for " << characters
                            << " characters; the costly ones:" << costly;
}

INSTANTIATE_TEST_SUITE_P(Sessions, EchoBytes, testing::ValuesIn(kSessions), test::NameOfCase{});

// The input ends at the prompt, so every update that scrolls is a refusal.
std::string refusals(int count) {
    std::string typed = "S\n";
    for (int i = 0; i < count; ++i) typed += "x\n";
    return typed;
}

class ScrollBytes : public testing::TestWithParam<int> {};

// Refused numbers run the screen past row 24 again and again. Each update
// that scrolls costs a small part of drawing the whole screen, and on a
// terminal of 25 rows it scrolls within rows 1 to 24, so row 25 stays.
TEST_P(ScrollBytes, ScrollingCostsFarLessThanRedrawing) {
    const int rows = GetParam();
    const std::vector<Update> updates = run_metered(refusals(30), {rows, kColumns});
    std::uint64_t scrolls = 0;
    for (const Update& u : updates) {
        if (u.scrolls == 0)
            continue;
        scrolls += u.scrolls;
        EXPECT_LT(u.bytes.size() * 4, u.redraw_bytes) << "after " << scrolls << " rows";
        EXPECT_EQ(u.bytes.find("\x1b[2J"), std::string::npos);
        if (rows > kScrollRows) {
            EXPECT_NE(u.bytes.find("\x1b[1;24r"), std::string::npos);
        }
    }
    EXPECT_GT(scrolls, 2u * kScrollRows);
}

INSTANTIATE_TEST_SUITE_P(TerminalRows, ScrollBytes, testing::Values(kRows, kScrollRows),
                         [](const auto& info) {
                             return "terminal_of_" + std::to_string(info.param) + "_rows";
                         });

}  // namespace
}  // namespace wwl
