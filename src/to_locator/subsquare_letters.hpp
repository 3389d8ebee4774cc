// The chains of tests of the subsquare letters (5 minutes of longitude by 2.5
// of latitude).
#pragma once

namespace wwl {

// The subsquare letter for an angle of `degrees` whole degrees and `seconds`
// beyond them (both with the angle's sign): a letter number, or kNoLetter
// when no test holds.
int lon_subsquare_chain(double degrees, double seconds);
int lat_subsquare_chain(double degrees, double seconds);

}  // namespace wwl
