// Locator letters: every one is cut from the spaced alphabet as the capital
// letter and the blank after it.
#pragma once

#include <string>
#include <string_view>

#include "console/console.hpp"

namespace wwl {

// A blank before every letter and one after the last: letter k starts at 2k.
inline constexpr std::string_view kSpacedAlphabet =
    " A B C D E F G H I J K L M N O P Q R S T U V W X Y Z ";
static_assert(kSpacedAlphabet.size() == 53);

// The number (1 to 26) of a capital letter, as the chains of tests name it.
constexpr int letter_number(char capital) {
    return capital - 'A' + 1;
}

// Letter k (1 to 26) followed by its blank: "A " for 1, "J " for 10.
std::string letter_at(Console& console, int k);

// What a chain of tests gives: the number of the letter its last holding test
// assigned, or 0 when none held and the letter keeps its value.
inline constexpr int kNoLetter = 0;
void assign_letter(Console& console, int chain_result, std::string& letter);

}  // namespace wwl
