#include "to_coordinates/split.hpp"

#include <cmath>

namespace wwl {

DmsParts split_dms(float value) {
    // Halves go away from 0; a float times 3600 is exact in double.
    const auto total =
        static_cast<long long>(std::round(std::fabs(static_cast<double>(value)) * 3600.0));
    const float sign = std::signbit(value) ? -1.0f : 1.0f;
    return DmsParts{sign * static_cast<float>(total / 3600),
                    sign * static_cast<float>(total / 60 % 60),
                    sign * static_cast<float>(total % 60)};
}

}  // namespace wwl
