// A typed locator to the centre of the cell it names: the check, the
// decoding into numbers, the hemisphere steps and their sums, and the
// degrees, minutes and seconds shown. Values in, values out.
#pragma once

#include <optional>
#include <string_view>

#include "grid/types.hpp"

namespace wwl {

// The letter code of a character is its first position in this text:
// 2k - 1 for the k-th capital letter.
inline constexpr std::string_view kPackedAlphabet =
    "A B C D E F G H I J K L M N O P Q R S T U V W X Y Z";
inline constexpr std::string_view kLocatorInvalid = "Locator no valido";

// Nothing for a locator of 2, 4, 6, 8 or 10 characters: field letters A to R,
// digits, subsquare letters A to X, digits, letters A to X, in either case;
// otherwise the refusal message.
std::optional<std::string_view> check_locator(std::string_view text);

// The codes and digits of the first ten characters and the locator length.
// A small letter counts as its capital.
void decode_locator(std::string_view text, DecodedLocator& decoded);

// The first letter chooses the west step (A to I) or the east step (J to R);
// the second the south step (A to I) or the north step (J to R). Each step
// sets the three terms of its hemisphere: the field edge, the square within
// the field, and the centre of the cell the locator names within the square.
void select_longitude(const DecodedLocator& decoded, CentreTerms& terms);
void west_longitude_step(const DecodedLocator& decoded, CentreTerms& terms);
void east_longitude_step(const DecodedLocator& decoded, CentreTerms& terms);
void select_latitude(const DecodedLocator& decoded, CentreTerms& terms);
void south_latitude_step(const DecodedLocator& decoded, CentreTerms& terms);
void north_latitude_step(const DecodedLocator& decoded, CentreTerms& terms);

// Adds up the terms of each hemisphere and keeps the sums of the hemispheres
// the letters named in `longitude_deg` and `latitude_deg`; a code of no field
// letter keeps the value in place.
void combine_coordinates(const DecodedLocator& decoded, CentreTerms& terms,
                         SharedCoordinates& centre);

// Both selections with their steps, then the sums.
void compute_coordinates(const DecodedLocator& decoded, CentreTerms& terms,
                         SharedCoordinates& centre);

// Degrees, minutes and seconds to the nearest whole second, each part with the
// sign of the value; a value just below a whole second (as single precision
// holds most centres) shows that second.
DmsParts split_dms(float value);

// A whole conversion of a typed locator, as the result screen shows it.
struct LocatorCentre {
    DecodedLocator decoded;
    SharedCoordinates centre;
    DmsParts latitude_dms, longitude_dms;
};

// The refusal of the text, or nothing when it is a locator: then `result`
// holds its decoded values, the centre of its cell and that centre in
// degrees, minutes and seconds.
std::optional<std::string_view> centre_of_locator(std::string_view text, LocatorCentre& result);

}  // namespace wwl
