// The distance of the VHF and UHF contests of IARU Region 1, by the rule of
// their handbook: each locator is taken at the centre of its six-character
// subsquare (a longer one is cut to six, as contest logs carry six), the
// great-circle arc between them on a sphere is counted at 111.2 km per
// degree, and the score is the whole kilometres, truncated, plus one.
// Values in, values out: no I/O, no allocation.
#pragma once

#include <cstdint>

#include "grid/maidenhead.hpp"

namespace wwl {

// Whether a locator's cell can be scored: six characters or more.
bool counts_for_contest(const MaidenheadCell& cell);

// The subsquare (six characters) that holds a cell of six or more.
MaidenheadCell contest_subsquare(const MaidenheadCell& cell);

// The kilometres between the centres of the two cells' subsquares:
// d = 111.2 x arccos(sin(lat1) sin(lat2) + cos(lat1) cos(lat2) cos(lon2 - lon1)),
// the arc in degrees. NaN when either cell does not count for a contest.
double contest_distance_km(const MaidenheadCell& from, const MaidenheadCell& to);

// The points of a contest distance: the whole kilometres, truncated, plus
// one (the same subsquare scores 1). A distance less than a millimetre
// short of a whole kilometre counts as that kilometre: the arithmetic gives
// 555.9999999999991 for the 5 degrees between JO01aa and JO06aa, which the
// rule makes 556 km and 557 points.
std::int64_t contest_points(double km);

}  // namespace wwl
