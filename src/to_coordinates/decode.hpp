// A typed locator: whether it is one, and its six characters as numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "flow/program.hpp"

namespace wwl {

// The letter code of a character is its first position in this text:
// 2k - 1 for the k-th capital letter.
inline constexpr std::string_view kPackedAlphabet =
    "A B C D E F G H I J K L M N O P Q R S T U V W X Y Z";
inline constexpr std::string_view kLocatorInvalid = "Locator no valido";

// Nothing for a locator of 2, 4 or 6 or more characters whose first six are
// field letters A to R, digits and subsquare letters A to X, in either case;
// otherwise the refusal message.
std::optional<std::string_view> check_locator(const std::string& text);

// Sets the six codes and digits and the locator length from `locator_text`,
// looking the letters up in `lookup_text`. A small letter counts as its capital.
void decode_locator(Program& program);

}  // namespace wwl
