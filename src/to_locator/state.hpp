// The values of the coordinates-to-locator conversion. They live as long as
// the program, start as 0 or the empty text, and are never reset.
#pragma once

#include <string>

namespace wwl {

struct ToLocatorState {
    // The six typed numbers: latitude positive North, longitude positive West.
    float lat_degrees = 0, lat_minutes = 0, lat_seconds = 0;
    float lon_degrees = 0, lon_minutes = 0, lon_seconds = 0;

    // The six locator characters. Letters are two-character texts (the
    // letter and a blank); digits are whole numbers 0 to 9.
    std::string lon_field_letter, lat_field_letter;
    float lon_square_value = 0, lat_square_value = 0;
    std::string lon_subsquare_letter, lat_subsquare_letter;

    // Working values of the square digits.
    float east_digit = 0, west_digit = 0, north_digit = 0, south_digit = 0;
    // What each angle holds beyond its whole degrees, in seconds, with the
    // angle's sign. Kept in double precision: in single precision 45 59
    // 59.99999 would round to a whole degree and fall outside every subsquare.
    double lon_seconds_total = 0, lat_seconds_total = 0;

    std::string repeat_answer;
};

}  // namespace wwl
