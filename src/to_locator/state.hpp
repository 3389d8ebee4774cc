// The values of the coordinates-to-locator conversion. They live as long as
// the program, start as 0 or the empty text, and are never reset.
#pragma once

#include <string>

#include "grid/types.hpp"

namespace wwl {

struct ToLocatorState {
    // The six typed numbers: latitude positive North, longitude positive West.
    TypedPosition typed;
    // The six locator characters the result shows.
    LocatorCharacters locator;
    std::string repeat_answer;
};

}  // namespace wwl
