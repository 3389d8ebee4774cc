// The typed sessions that the line figures are measured on. "\n" is Enter,
// "\x7f" Backspace.
#pragma once

#include <string>
#include <string_view>

namespace wwl::bench {

// The typical run: one position to its locator, one locator to its centre,
// then the farewell.
inline constexpr std::string_view kConversionSession =
    "S\n"
    "41\n42\n50\n72\n43\n39\n"
    "N\n"
    "S\n"
    "KN05AA\n"
    "\n";

// An operator at work: positions of both hemispheres, locators in both cases,
// a few typing mistakes put right with Backspace, a refused locator.
inline constexpr std::string_view kTypingSession =
    "S\n"
    "41\n42\n50\n72\n43\n39\n"
    "S\n"
    "-33\n-52\n-4\n-151\n-12\n-36\n"
    "S\n"
    "45\n30\n0\n-9\n-11\x7f\x7f\x7f-11\n0\n"
    "S\n"
    "0\n0\n0\n0\n0\n0\n"
    "N\n"
    "S\n"
    "KN05AA\n"
    "S\n"
    "jn45ab\n"
    "S\n"
    "JN4\nJN45\n"
    "S\n"
    "QF56OE\x7f"
    "D\n"
    "S\n"
    "FN31PR\n"
    "\n";

// Locators only, one after another: every pass clears the screen and asks
// on the red prompt line; "S" at the repeat prompt asks for the next one.
inline std::string locator_session(int passes) {
    static constexpr std::string_view kLocators[] = {"KN05AA", "JN45AB", "FN31PR", "QF56OD",
                                                     "IO91WM", "PM95VQ", "GG66RQ", "RE78IR"};
    std::string typed = "N\nS\n";
    for (int i = 0; i < passes; ++i) {
        typed += kLocators[i % 8];
        typed += i + 1 < passes ? "\nS\n" : "\nN\n";
    }
    return typed;
}

// Enough refused numbers at one prompt to run the screen past row 24 many
// times over, then a position, the second menu and the farewell.
inline constexpr int kScrollRefusals = 40;
inline std::string scrolling_session(int refusals = kScrollRefusals) {
    std::string typed = "S\n";
    for (int i = 0; i < refusals; ++i) typed += "x\n";
    typed += "41\n42\n50\n72\n43\n39\n\n\n";
    return typed;
}

}  // namespace wwl::bench
