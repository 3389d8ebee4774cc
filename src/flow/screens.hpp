// The screens of the program flow.
#pragma once

#include <string>
#include <string_view>

#include "flow/program.hpp"

namespace wwl {

// The prompt after both results.
inline constexpr std::string_view kRepeatPrompt = "Otro calculo  (S/N): ";

// The answers with a meaning of their own, compared exactly: "S" or "s";
// and, at the repeat prompts, "N", "n" or the empty answer.
bool is_yes_answer(const std::string& answer);
bool is_no_answer(const std::string& answer);

void start_up(Program& program);
ScreenId show_first_menu(Program& program);
ScreenId show_second_menu(Program& program);
ScreenId show_farewell(Program& program);

// The next screen after a read that did not deliver a value: the farewell
// when the input ended, nothing more when the program stopped.
ScreenId screen_after_unread_line(const Console& console);

}  // namespace wwl
