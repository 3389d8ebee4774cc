// A typed locator through the dialog's steps, held to the command line's
// cells, which work the grid out in double precision on their own: a text
// the dialog accepts is one the cells read, of 2 to 12 characters; its centre
// is the centre of that cell, to single precision; and the centre of a
// subsquare, typed back in the degrees, minutes and seconds the result shows,
// gives the subsquare again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "grid/locator_to_centre.hpp"
#include "grid/maidenhead.hpp"
#include "grid/position_to_locator.hpp"

namespace {

float as_typed(float part) {
    return part + 0.0f;
}

char capital(char ch) {
    return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// Within a unit in the last place of the float nearest to `exact`.
bool near(float stored, double exact) {
    const float nearest = std::fabs(static_cast<float>(exact));
    const double ulp = static_cast<double>(std::nextafter(nearest, INFINITY)) - nearest;
    return std::fabs(stored - exact) <= ulp;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size < 16 ? size : 16);
    wwl::MaidenheadCell cell;
    const bool read = wwl::decode_maidenhead(text, cell) == wwl::MaidenheadFault::none;
    if ((wwl::check_locator(text) == wwl::LocatorFault::none) != read)
        std::abort();
    if (!read)
        return 0;

    wwl::DecodedLocator decoded;
    wwl::decode_locator(text, decoded);
    wwl::CentreTerms terms;
    wwl::LocatorCentre centre;
    wwl::compute_coordinates(decoded, terms, centre);
    // The cells count longitude positive East; the dialog positive West.
    const wwl::GeodeticPoint point = wwl::maidenhead_centre(cell);
    if (!near(centre.latitude_deg, point.latitude_deg) ||
        !near(centre.longitude_deg, -point.longitude_deg))
        std::abort();

    if (text.size() == 6) {
        const wwl::DmsParts lat = wwl::split_dms(centre.latitude_deg);
        const wwl::DmsParts lon = wwl::split_dms(centre.longitude_deg);
        const wwl::TypedPosition typed{as_typed(lat.degrees), as_typed(lat.minutes),
                                       as_typed(lat.seconds), as_typed(lon.degrees),
                                       as_typed(lon.minutes), as_typed(lon.seconds)};
        wwl::LocatorCharacters back;
        wwl::SquareDigitScratch scratch;
        wwl::find_field_letters(typed, back);
        wwl::find_square_digits(typed, back, scratch);
        wwl::find_subsquare_letters(typed, back);
        const bool same = back.lon_field_letter[0] == capital(text[0]) &&
                          back.lat_field_letter[0] == capital(text[1]) &&
                          back.lon_square_value == static_cast<float>(text[2] - '0') &&
                          back.lat_square_value == static_cast<float>(text[3] - '0') &&
                          back.lon_subsquare_letter[0] == capital(text[4]) &&
                          back.lat_subsquare_letter[0] == capital(text[5]);
        if (!same)
            std::abort();
    }
    return 0;
}
