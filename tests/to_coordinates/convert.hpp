// Running a locator through the computing steps alone, without a screen.
#pragma once

#include <cmath>
#include <string_view>

#include "flow/program.hpp"
#include "to_coordinates/centre.hpp"
#include "to_coordinates/decode.hpp"

namespace wwl::test {

// Decodes `locator` as if it had been typed, and computes its centre.
inline void convert_locator(Program& p, std::string_view locator) {
    p.to_coordinates.locator_text = locator;
    p.to_coordinates.lookup_text = kPackedAlphabet;
    decode_locator(p);
    compute_coordinates(p);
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
