// Running a locator through the computing steps alone, without a screen.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "grid/locator_to_centre.hpp"

namespace wwl::test {

// What one run of the conversion holds, kept from pass to pass as the
// program keeps it.
struct Conversion {
    DecodedLocator decoded;
    CentreTerms terms;
    LocatorCentre coordinates;
};

// Decodes `locator` as if it had been typed, and computes its centre.
inline void convert_locator(Conversion& c, std::string_view locator) {
    decode_locator(locator, c.decoded);
    compute_coordinates(c.decoded, c.terms, c.coordinates);
}

// The distance from a float to its neighbour away from 0.
inline double ulp_of(float value) {
    const float magnitude = std::fabs(value);
    return static_cast<double>(std::nextafter(magnitude, INFINITY)) - magnitude;
}

// True when `stored` is within one unit in the last place of `exact`: each
// stored offset and sum is rounded once, so a sum can lie one unit away from
// the float nearest to the exact total.
inline bool within_float_rounding(float stored, double exact) {
    return std::fabs(stored - exact) <= ulp_of(static_cast<float>(exact));
}

}  // namespace wwl::test
