// Degrees, minutes and seconds of a decimal-degree value, to the nearest
// whole second, as the coordinate result shows them.
#pragma once

namespace wwl {

struct DmsParts {
    float degrees = 0, minutes = 0, seconds = 0;
};

// Each part carries the sign of the value; a value just below a whole second
// (as single precision holds most centres) shows that second.
DmsParts split_dms(float value);

}  // namespace wwl
