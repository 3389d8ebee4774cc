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

// An angle as whole degrees toward 0 and the seconds beyond them; both carry
// the angle's sign and |seconds| < 3600, except at exactly the axis limit
// (see split_angle).
struct SplitAngle {
    double degrees = 0;
    double seconds = 0;
};

struct SplitPosition {
    SplitAngle lat, lon;
};

// The six locator characters of a position. A letter is a two-character
// text, the capital and a blank, cut from the spaced alphabet; it is empty
// until a pass assigns it. A digit is a whole number 0 to 9.
struct LocatorCharacters {
    std::string_view lon_field_letter, lat_field_letter;
    float lon_square_value = 0, lat_square_value = 0;
    std::string_view lon_subsquare_letter, lat_subsquare_letter;
};

// The two values both conversions use: the centre that the locator
// conversion computes and shows, and the working storage of the square
// digits.
struct SharedCoordinates {
    float longitude_deg = 0;
    float latitude_deg = 0;
};

// A typed locator as numbers: the letter code of each letter position (2k - 1
// for the k-th letter) and the value of each digit position, and how many
// characters count (2 a field, 4 a square, 6 a subsquare, 8 and 10 the finer
// cells of a tenth of a subsquare and a 24th of that). Characters a shorter locator lacks read
// as the code of A and the digit 0, which the steps then do not use.
struct DecodedLocator {
    float lon_field_code = 0, lat_field_code = 0;
    float lon_square_digit = 0, lat_square_digit = 0;
    float lon_subsquare_code = 0, lat_subsquare_code = 0;
    float lon_extended_square_digit = 0, lat_extended_square_digit = 0;
    float lon_extended_subsquare_code = 0, lat_extended_subsquare_code = 0;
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
