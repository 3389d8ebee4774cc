// The centre of the cell a decoded locator names, by hemisphere, in decimal
// degrees: latitude positive North, longitude positive West.
#pragma once

#include "flow/program.hpp"

namespace wwl {

// The first letter chooses the west step (A to I) or the east step (J to R).
void select_longitude(Program& program);
void west_longitude_step(Program& program);
void east_longitude_step(Program& program);

// The second letter chooses the south step (A to I) or the north step (J to R).
void select_latitude(Program& program);
void south_latitude_step(Program& program);
void north_latitude_step(Program& program);

// Adds up the terms of each hemisphere and keeps the sums of the hemispheres
// the letters named in `longitude_deg` and `latitude_deg`.
void combine_coordinates(Program& program);

// The whole computation on the decoded values: both selections with their
// steps, then the sums.
void compute_coordinates(Program& program);

}  // namespace wwl
