/*
 * Cuts locator letters from the spaced alphabet by number, and stores one only when a chain found
 * it.
 */
#include "to_locator/letters.hpp"

#include "console/arithmetic.hpp"

namespace wwl {

std::string letter_at(Console& console, int k) {
    return substring(console, kSpacedAlphabet, 2 * k, 2);
}

void assign_letter(Console& console, int chain_result, std::string& letter) {
    if (chain_result != kNoLetter)
        letter = letter_at(console, chain_result);
}

}  // namespace wwl
