// The values of the locator-to-coordinates conversion. They live as long as
// the program, start as 0 or the empty text, and are never reset.
#pragma once

#include <string>

#include "grid/types.hpp"

namespace wwl {

struct ToCoordinatesState {
    std::string locator_text;
    // The typed locator as numbers, and the terms of the hemisphere steps.
    DecodedLocator decoded;
    CentreTerms terms;
    std::string repeat_answer;
};

}  // namespace wwl
