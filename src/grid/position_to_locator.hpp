// A typed position to its six locator characters: the split of each angle
// into whole degrees and the rest, the chains of tests of the letters and
// the single-precision steps of the digits. Values in, values out.
//
// A pass is one run of the three computing steps below on the six typed
// numbers, after the entry has read them. The values it writes live for the
// whole run, so a character that the pass assigns nothing keeps what the
// pass before left in it.
//
// A chain of tests is how the rules choose a letter: a fixed list of
// interval tests on the angle, each naming the letter of its cell, where
// every test is evaluated and a later one that holds replaces what an
// earlier one assigned; where none holds, the letter keeps its value. Every
// interval holds its end nearer to 0 and not the one farther from 0.
#pragma once

#include <string_view>

#include "grid/types.hpp"

namespace wwl {

inline constexpr double kSecondsPerDegree = 3600;
// The largest angle that makes sense on each axis, in seconds.
inline constexpr double kLatitudeLimit = 90 * kSecondsPerDegree;
inline constexpr double kLongitudeLimit = 180 * kSecondsPerDegree;

// A blank before every letter and one after the last: letter k starts at 2k
// (counted from 1).
inline constexpr std::string_view kSpacedAlphabet =
    " A B C D E F G H I J K L M N O P Q R S T U V W X Y Z ";

// degrees x 3600 + minutes x 60 + seconds. A double holds it exactly for any
// input of practical size, which single precision does not.
double total_seconds(float degrees, float minutes, float seconds);

// The computing steps of one pass. Each reads only the typed position and
// writes only its own two characters (and, for the square digits, their
// scratch), so their order does not matter. The typed numbers are finite, as
// the entry accepts them.
void find_field_letters(const TypedPosition& typed, LocatorCharacters& locator);
// Leaves |whole longitude degrees| / 20 in both values of `scratch`.
void find_square_digits(const TypedPosition& typed, LocatorCharacters& locator,
                        SquareDigitScratch& scratch);
void find_subsquare_letters(const TypedPosition& typed, LocatorCharacters& locator);

}  // namespace wwl
