// The values of the locator-to-coordinates conversion. They live as long as
// the program, start as 0 or the empty text, and are never reset.
#pragma once

#include <string>

namespace wwl {

struct ToCoordinatesState {
    std::string locator_text;
    std::string lookup_text;  // the alphabet the letter codes are looked up in
    // How many characters of the locator count: 2 names a field, 4 a square,
    // 6 a subsquare; the centre computed is the centre of that cell.
    int locator_length = 0;

    // The six decoded values.
    float lon_field_code = 0, lat_field_code = 0;
    float lon_square_digit = 0, lat_square_digit = 0;
    float lon_subsquare_code = 0, lat_subsquare_code = 0;

    // The terms of the hemisphere steps and their sums.
    float west_field_deg = 0, west_square_deg = 0, east_field_deg = 0, east_square_deg = 0;
    // The offset of the centre of the cell the locator names, from the edge
    // where the square term ends (the field's edge for a bare field).
    float lon_subsquare_deg = 0;
    float south_field_deg = 0, south_square_deg = 0, north_field_deg = 0, north_square_deg = 0;
    float lat_subsquare_deg = 0;
    float west_longitude = 0, east_longitude = 0, south_latitude = 0, north_latitude = 0;

    // Degrees, minutes and seconds as the result screen shows them.
    float lat_dms_deg = 0, lat_dms_min = 0, lat_dms_sec = 0;
    float lon_dms_deg = 0, lon_dms_min = 0, lon_dms_sec = 0;

    std::string repeat_answer;
};

}  // namespace wwl
