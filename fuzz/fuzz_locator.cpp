// A typed locator through the grid core: a text is refused or read; a
// locator read has a length of 2 to 10 characters and a centre on the globe;
// the centre of a subsquare comes out the same by the steps as by the
// table, and typed back in degrees, minutes and seconds it gives the
// subsquare again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "grid/locator_to_centre.hpp"
#include "grid/position_to_locator.hpp"

namespace {

float as_typed(float part) {
    return part + 0.0f;
}

char capital(char ch) {
    return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size < 16 ? size : 16);
    wwl::LocatorCentre result;
    const auto refusal = wwl::centre_of_locator(text, result);
    if (refusal.has_value() != wwl::check_locator(text).has_value())
        std::abort();
    if (refusal)
        return 0;
    const std::size_t length = text.size();
    if (length % 2 != 0 || length < 2 || length > 10)
        std::abort();
    const wwl::SharedCoordinates& centre = result.centre;
    if (!(std::fabs(centre.latitude_deg) < 90) || !(std::fabs(centre.longitude_deg) < 180))
        std::abort();

    wwl::DecodedLocator decoded;
    wwl::decode_locator(text, decoded);
    wwl::CentreTerms terms;
    wwl::SharedCoordinates by_steps;
    wwl::compute_coordinates(decoded, terms, by_steps);
    if (by_steps.latitude_deg != centre.latitude_deg ||
        by_steps.longitude_deg != centre.longitude_deg)
        std::abort();

    if (length == 6) {
        const wwl::TypedPosition typed{
            as_typed(result.latitude_dms.degrees),  as_typed(result.latitude_dms.minutes),
            as_typed(result.latitude_dms.seconds),  as_typed(result.longitude_dms.degrees),
            as_typed(result.longitude_dms.minutes), as_typed(result.longitude_dms.seconds)};
        wwl::LocatorCharacters back;
        wwl::SharedCoordinates working;
        wwl::find_locator_characters(typed, back, working);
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
