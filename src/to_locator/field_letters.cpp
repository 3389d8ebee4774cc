#include "to_locator/field_letters.hpp"

#include "to_locator/angle.hpp"
#include "to_locator/letters.hpp"
#include "to_locator/to_locator.hpp"

namespace wwl {

// Every field holds its end nearer to 0 and not the one farther from 0, so a
// whole multiple of 20 degrees belongs to the field farther from 0. The
// innermost fields stop at 1 degree: 0 degrees is left to the rest.
int lon_field_chain(double d, double s) {
    int letter = kNoLetter;
    // East (negative), J outward to R.
    for (int k = 0; k < 9; ++k) {
        const double inner = k == 0 ? -1 : -20.0 * k;
        if (-20.0 * (k + 1) < d && d <= inner)
            letter = letter_number('J') + k;
    }
    // West (positive), A at the antimeridian inward to I.
    for (int k = 8; k >= 0; --k) {
        const double inner = k == 0 ? 1 : 20.0 * k;
        if (inner <= d && d < 20.0 * (k + 1))
            letter = letter_number('I') - k;
    }
    // At 0 degrees the rest tells the side; on the meridian itself it is East.
    if (d == 0 && s > 0)
        letter = letter_number('I');
    if (d == 0 && s <= 0)
        letter = letter_number('J');
    return letter;
}

int lat_field_chain(double d, double s) {
    int letter = kNoLetter;
    // North (positive), J outward to R.
    for (int k = 0; k < 9; ++k) {
        const double inner = k == 0 ? 1 : 10.0 * k;
        if (inner <= d && d < 10.0 * (k + 1))
            letter = letter_number('J') + k;
    }
    // South (negative), A at the pole inward to I.
    for (int k = 8; k >= 0; --k) {
        const double inner = k == 0 ? -1 : -10.0 * k;
        if (-10.0 * (k + 1) < d && d <= inner)
            letter = letter_number('I') - k;
    }
    // At 0 degrees the rest tells the side; on the equator itself it is North.
    if (d == 0 && s >= 0)
        letter = letter_number('J');
    if (d == 0 && s < 0)
        letter = letter_number('I');
    return letter;
}

void find_field_letters(Program& p) {
    ToLocatorState& t = p.to_locator;
    const auto [lat, lon] = split_typed_position(t);
    assign_letter(p.console, lon_field_chain(lon.degrees, lon.seconds), t.lon_field_letter);
    assign_letter(p.console, lat_field_chain(lat.degrees, lat.seconds), t.lat_field_letter);
}

}  // namespace wwl
