// What every screen of the program shares: its colours, the line of stars
// around its blocks, and how the answers at the prompts are read.
#pragma once

#include <string>
#include <string_view>

namespace wwl {

// The colour indexes of the screens: white text throughout, on blue but
// where a screen switches for some lines (green and brown prompts, red bars
// and the locator prompt) and on the farewell, which shows 8 as black.
inline constexpr int kWhite = 15;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 10;
inline constexpr int kBrown = 6;
inline constexpr int kRed = 4;
inline constexpr int kFarewellBackground = 8;

// The star rule: a whole line of 80 asterisks above and below every block.
// Printed with a line end it advances exactly one row: the 80th character
// leaves the cursor past the end of the row, and the line end, not a wrap,
// takes it to the next one.
inline constexpr std::string_view kStarRule =
    "********************************************************************************";
static_assert(kStarRule.size() == 80);

// The prompt after both results.
inline constexpr std::string_view kRepeatPrompt = "Otro calculo  (S/N): ";

// The answers with a meaning of their own, compared exactly: "S" or "s";
// and, at the repeat prompts, "N", "n" or the empty answer.
inline bool is_yes_answer(const std::string& answer) {
    return answer == "S" || answer == "s";
}

inline bool is_no_answer(const std::string& answer) {
    return answer == "N" || answer == "n" || answer.empty();
}

// What the operator answered at a repeat prompt: the same conversion again,
// leave it, any other answer; or no answer, when the input ended or the
// program stopped at the prompt.
enum class RepeatAnswer { again, leave, other, unread };

inline RepeatAnswer repeat_answer_of(const std::string& answer) {
    if (is_yes_answer(answer))
        return RepeatAnswer::again;
    if (is_no_answer(answer))
        return RepeatAnswer::leave;
    return RepeatAnswer::other;
}

}  // namespace wwl
