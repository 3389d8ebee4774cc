// The values the two conversions compute with: plain values, no behaviour.
// Latitude is positive North, longitude positive West, in every one of them.
#pragma once

#include <string_view>

namespace wwl {

// A position as typed: each angle as three separately signed
// single-precision numbers.
struct TypedPosition {
    float lat_degrees = 0, lat_minutes = 0, lat_seconds = 0;
    float lon_degrees = 0, lon_minutes = 0, lon_seconds = 0;
};

// The six locator characters of a position. A letter is a two-character
// text, the capital and a blank, cut from the spaced alphabet; it is empty
// until a pass assigns it. A digit is a whole number 0 to 9.
struct LocatorCharacters {
    std::string_view lon_field_letter, lat_field_letter;
    float lon_square_value = 0, lat_square_value = 0;
    std::string_view lon_subsquare_letter, lat_subsquare_letter;
};

// The centre of the cell a typed locator names, in decimal degrees, as the
// locator conversion computes it and its result screen shows it.
struct LocatorCentre {
    float longitude_deg = 0;
    float latitude_deg = 0;
};

// The working values of the square digits. The rules keep them in the two
// values of the centre, which the program holds once for both conversions:
// their value is what a locator conversion that names no hemisphere would
// show, and since the entry accepts only locators that name both, the centre
// shown is always the locator's own.
using SquareDigitScratch = LocatorCentre;

// A typed locator as numbers: the letter code of each letter position (2k - 1
// for the k-th letter) and the value of each digit position, and how many
// characters count (2 a field, 4 a square, 6 a subsquare, 8, 10 and 12 the
// finer cells of a tenth of a subsquare, a 24th of that and a tenth of that).
// Characters a shorter locator lacks read as the code of A and the digit 0,
// which the steps then do not use.
struct DecodedLocator {
    float lon_field_code = 0, lat_field_code = 0;
    float lon_square_digit = 0, lat_square_digit = 0;
    float lon_subsquare_code = 0, lat_subsquare_code = 0;
    float lon_extended_square_digit = 0, lat_extended_square_digit = 0;
    float lon_extended_subsquare_code = 0, lat_extended_subsquare_code = 0;
    float lon_fine_square_digit = 0, lat_fine_square_digit = 0;
    int locator_length = 0;
};

// The terms of the hemisphere steps and their sums, in degrees.
struct CentreTerms {
    float west_field_deg = 0, west_square_deg = 0, east_field_deg = 0, east_square_deg = 0;
    // The offset of the centre of the cell the locator names, from the edge
    // where the square term ends (the field's edge for a bare field).
    float lon_subsquare_deg = 0;
    float south_field_deg = 0, south_square_deg = 0, north_field_deg = 0, north_square_deg = 0;
    float lat_subsquare_deg = 0;
    float west_longitude = 0, east_longitude = 0, south_latitude = 0, north_latitude = 0;
};

// Degrees, minutes and seconds of a decimal-degree value, each part with
// the sign of the value, to the nearest whole second.
struct DmsParts {
    float degrees = 0, minutes = 0, seconds = 0;
};

}  // namespace wwl
