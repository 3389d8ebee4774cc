#include "console/float_text.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace wwl {

FloatText read_float(const std::string& text) {
    errno = 0;
    const float value = std::strtof(text.c_str(), nullptr);
    FloatText result;
    result.value = value;
    // ERANGE also comes with a subnormal result: out of the normal range,
    // but a value all the same (1.4E-45 is the smallest float, not 0).
    if (errno == ERANGE) {
        if (std::isinf(value))
            result.read = FloatRead::too_large;
        else if (value == 0.0f)
            result.read = FloatRead::too_small;
    }
    return result;
}

}  // namespace wwl
