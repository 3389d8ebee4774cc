// The two screens that run on the terminal layer's loop, for the tests that
// hold both to the same terms on a terminal: the dialog, and the GPS screen
// with a gpsd that cannot be reached, so that it needs none (it tries again
// every few seconds, its screen drawn all the while).
#pragma once

#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/pty.hpp"

namespace wwl::test {

struct LoopScreen {
    const char* name;
    std::vector<std::string> args;  // the program's
    // Comes once the first screen is whole.
    const char* drawn;
    // Texts on its rows, found again once it has been drawn anew.
    std::vector<std::string> rows;
    // Keys that end the run with exit status 0, and what it shows then
    // (nullptr: nothing more).
    const char* quit_keys;
    const char* farewell;
    // What Ctrl+C shows before the run ends (nullptr: it ends at once); the
    // run then ends with status 130 once a key is pressed.
    const char* after_break;
    // Typed at the first screen: something that it then shows (`ahead_shows`
    // at once, `ahead_rows` once drawn anew), and the keys that end the run
    // from there with status 0. Empty: the first screen as it is.
    std::string ahead;
    const char* ahead_shows;
    std::vector<std::string> ahead_rows;
    const char* ahead_quit_keys;
    // On a terminal that takes no escape sequences, its plain form (the
    // dialog's transcript, the GPS mode's lines): what is typed and what
    // then comes, each in turn, and the exit status.
    std::vector<std::pair<std::string, std::string>> plain_exchange;
    int plain_status;
};

inline void PrintTo(const LoopScreen& s, std::ostream* os) {
    *os << s.name;
}

// The dialog's first menu, and the coordinate entry with a digit typed.
inline const LoopScreen kDialogScreen{
    .name = "dialog",
    .args = {},
    .drawn = kFirstScreenDrawn,
    .rows = {"Si tienes las Coordenadas", "Coordenadas --> WW Locator    (S) ?"},
    .quit_keys = "N\rN\r",
    .farewell = "Ciao e buoni DX",
    .after_break = "*Interruzione*",
    .ahead = "S\r4",
    .ahead_shows = "GRADOS",
    .ahead_rows = {"Poner Latitud", "(anteponer - si se trata de Sur) ? 4"},
    .ahead_quit_keys = "1\r\x04",
    .plain_exchange = {{"", "(S) ? "},
                       {"S\r41\r42\r50\r72\r43\r39\r", "F N  3  1 P R"},
                       {"", "(S/N): ? "},
                       {"N\rN\r", "Ciao e buoni DX"}},
    .plain_status = 0};

// No key but q and Ctrl+C changes the GPS screen; its plain form says once
// that gpsd cannot be reached, and ends.
inline const LoopScreen kGpsScreen{
    .name = "gps_screen",
    .args = {"--gps", "127.0.0.1:1"},
    .drawn = "q or Ctrl+C: quit",
    .rows = {"cannot reach gpsd at 127.0.0.1:1", "trying again every 3 seconds"},
    .quit_keys = "q",
    .farewell = nullptr,
    .after_break = nullptr,
    .ahead = "",
    .ahead_shows = nullptr,
    .ahead_rows = {"cannot reach gpsd at 127.0.0.1:1", "trying again every 3 seconds"},
    .ahead_quit_keys = "q",
    .plain_exchange = {{"", "wwlocator: cannot reach gpsd at 127.0.0.1:1: "}},
    .plain_status = 1};

inline const LoopScreen kLoopScreens[] = {kDialogScreen, kGpsScreen};

// The name of a case of a table crossed with the screens: the case's, then
// the screen's.
struct NameOfCaseOnScreen {
    template <typename Info>
    std::string operator()(const Info& info) const {
        return std::string(std::get<0>(info.param).name) + "_on_" + std::get<1>(info.param).name;
    }
};

}  // namespace wwl::test
