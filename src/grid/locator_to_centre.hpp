// A typed locator to the centre of the cell it names: the check, the
// decoding into numbers, the hemisphere steps and their sums, and the
// degrees, minutes and seconds shown. Values in, values out.
#pragma once

#include <string_view>

#include "grid/types.hpp"

namespace wwl {

// The letter code of a character is its first position in this text:
// 2k - 1 for the k-th capital letter.
inline constexpr std::string_view kPackedAlphabet =
    "A B C D E F G H I J K L M N O P Q R S T U V W X Y Z";

// Why a typed text is no locator.
enum class LocatorFault {
    none,
    length,     // not 2, 4, 6, 8, 10 or 12 characters
    character,  // a character out of the range of its place
};

// LocatorFault::none for a locator of 2, 4, 6, 8, 10 or 12 characters:
// field letters A to R, digits, subsquare letters A to X, digits, letters A
// to X, digits, in either case.
LocatorFault check_locator(std::string_view text);

// The codes and digits of the first twelve characters and the locator length.
// A small letter counts as its capital.
void decode_locator(std::string_view text, DecodedLocator& decoded);

// The hemisphere steps and their sums. The first letter chooses the west step
// (A to I) or the east step (J to R), the second the south step (A to I) or
// the north step (J to R); each step sets the three terms of its hemisphere:
// the field edge, the square within the field, and the centre of the cell the
// locator names within the square. Then the terms of each hemisphere are
// added up, and `centre` takes the sums of the hemispheres the letters name;
// a code of no field letter keeps the value in place.
void compute_coordinates(const DecodedLocator& decoded, CentreTerms& terms, LocatorCentre& centre);

// Degrees, minutes and seconds to the nearest whole second, each part with the
// sign of the value; a value just below a whole second (as single precision
// holds most centres) shows that second.
DmsParts split_dms(float value);

}  // namespace wwl
