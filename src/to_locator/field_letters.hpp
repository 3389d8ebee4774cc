// The chains of tests of the field letters (20 degrees of longitude by 10 of
// latitude).
#pragma once

namespace wwl {

// The field letter for an angle of `degrees` whole degrees and `seconds`
// beyond them (both with the angle's sign): a letter number, or kNoLetter
// when no test holds.
int lon_field_chain(double degrees, double seconds);
int lat_field_chain(double degrees, double seconds);

}  // namespace wwl
