#include "grid/contest.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace wwl {

namespace {

constexpr int kContestLength = 6;
constexpr double kKmPerDegree = 111.2;

// A distance this close below a whole kilometre is that kilometre, in km.
constexpr double kWholeKm = 1e-6;

// Degrees to radians.
double radians(double degrees) {
    return degrees * (std::numbers::pi / 180.0);
}

}  // namespace

bool counts_for_contest(const MaidenheadCell& cell) {
    return cell.length >= kContestLength;
}

MaidenheadCell contest_subsquare(const MaidenheadCell& cell) {
    // The cells of the pairs are counted from the same origin, so the
    // subsquare starts at the last whole subsquare at or below the cell.
    constexpr std::int32_t size = kPairTicks[kContestLength / 2 - 1];
    return MaidenheadCell{kContestLength, cell.west - cell.west % size,
                          cell.south - cell.south % size, size, size};
}

double contest_distance_km(const MaidenheadCell& from, const MaidenheadCell& to) {
    if (!counts_for_contest(from) || !counts_for_contest(to))
        return std::numeric_limits<double>::quiet_NaN();
    const GeodeticPoint a = maidenhead_centre(contest_subsquare(from));
    const GeodeticPoint b = maidenhead_centre(contest_subsquare(to));
    const double lat1 = radians(a.latitude_deg);
    const double lat2 = radians(b.latitude_deg);
    const double cosine =
        std::sin(lat1) * std::sin(lat2) +
        std::cos(lat1) * std::cos(lat2) * std::cos(radians(b.longitude_deg - a.longitude_deg));
    // Rounding can take the cosine a hair beyond 1 for equal points.
    const double arc_deg =
        std::acos(std::fmax(-1.0, std::fmin(1.0, cosine))) * (180.0 / std::numbers::pi);
    return kKmPerDegree * arc_deg;
}

std::int64_t contest_points(double km) {
    return static_cast<std::int64_t>(std::floor(km + kWholeKm)) + 1;
}

}  // namespace wwl
