#include "grid/geodesic.hpp"

#if WWLOCATOR_HAVE_GEOGRAPHICLIB
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#endif

#include <cmath>
#include <numbers>

namespace wwl {

namespace {

// WGS-84, as GeographicLib has it.
constexpr double kEquatorialRadius = 6378137.0;
constexpr double kFlattening = 1 / 298.257223563;
constexpr double kPolarRadius = kEquatorialRadius * (1 - kFlattening);
constexpr double kSecondEccentricity2 =
    kFlattening * (2 - kFlattening) / ((1 - kFlattening) * (1 - kFlattening));
constexpr double kDegree = std::numbers::pi / 180;

// How far the quick solver's point can lie from GeographicLib's on the
// ground. Vincenty's series (the longitude to the third order of the
// flattening, the distance to the eighth of u) are good to about 0.1 mm on
// WGS-84; the figures are those of a longitude on the auxiliary sphere whose
// next iteration would move it less than 1e-12 radian, which is then as near the
// answer (its moves shrink by a ratio far below 1/2), some 6 um on the
// ground. 1 mm bounds both ten times over. The test measures the errors
// against GeographicLib over many pairs and holds them under these bounds.
constexpr double kPositionError = 1e-3;

// Up to this arc (5.7 degrees short of the antipode) the geodesic that the
// iteration finds is the shortest: the cut locus lies within f pi (0.6
// degree) of the antipode. Nearer it the iteration converges slowly or not
// at all, and GeographicLib answers.
constexpr double kLongestArc = std::numbers::pi - 0.1;

// d(circuit)/d(cos^2 alpha0) is b 2 pi e'^2 / 4 to the first order, 6.73e4 m;
// a little more allows for the higher orders. |d(cos^2 alpha0)/d(alpha1)|
// = |sin 2 alpha1| cos^2 beta1 is 1 at most.
constexpr double kCircuitPerAzimuth = 6.8e4;

// Rounding in the few operations after the solve, in metres and in degrees.
constexpr double kRoundingError = 1e-6;
constexpr double kRoundingErrorDeg = 1e-9;

constexpr int kMostIterations = 20;
constexpr double kConverged = 1e-12;

// An azimuth of -180 to 180, or that turned round, from 0 to 360: the
// remainder of a division by 360, which over this range is one exact
// addition or subtraction.
[[maybe_unused]] double bearing_in_range(double degrees) {
    double b = degrees;
    if (b < 0)
        b += 360.0;
    else if (b >= 360.0)
        b -= 360.0;
    // -1e-20 + 360 rounds to 360; -0 is 0.
    return b >= 360.0 ? 0.0 : b + 0.0;
}

// sin x and cos x - 1 of a small angle (|x| < 0.02), to the last bit.
void sin_cos_small(double x, double& s, double& c_minus_1) {
    const double x2 = x * x;
    s = x * (1 - x2 * (1.0 / 6 - x2 * (1.0 / 120 - x2 * (1.0 / 5040))));
    c_minus_1 = -x2 * (0.5 - x2 * (1.0 / 24 - x2 * (1.0 / 720 - x2 * (1.0 / 40320))));
}

// atan x of a small x (|x| < 0.02), to the last bit.
double atan_small(double x) {
    const double x2 = x * x;
    return x * (1 - x2 * (1.0 / 3 - x2 * (1.0 / 5 - x2 * (1.0 / 7 - x2 * (1.0 / 9)))));
}

// Whether `value` lies farther than `error` from every multiple of `unit`;
// the value is not negative.
[[maybe_unused]] bool clear_of_multiples(double value, double unit, double error) {
    const double units = value / unit;
    const double nearest = static_cast<double>(static_cast<long long>(units + 0.5));
    return std::fabs(units - nearest) * unit > error;
}

}  // namespace

bool solve_geodesic_quickly(const GeodeticPoint& from, const GeodeticPoint& to,
                            QuickGeodesic& quick) {
    // Not at a pole, where the bearing is a convention, nor beyond one.
    if (!(std::fabs(from.latitude_deg) < 90 && std::fabs(to.latitude_deg) < 90))
        return false;
    double lon12 = to.longitude_deg - from.longitude_deg;
    if (lon12 > 180)
        lon12 -= 360;
    else if (lon12 < -180)
        lon12 += 360;
    if (!(std::fabs(lon12) <= 180))
        return false;
    const double L = lon12 * kDegree;
    // The reduced latitudes: tan U = (1 - f) tan latitude.
    double sU1 = (1 - kFlattening) * std::sin(from.latitude_deg * kDegree);
    double cU1 = std::cos(from.latitude_deg * kDegree);
    double sU2 = (1 - kFlattening) * std::sin(to.latitude_deg * kDegree);
    double cU2 = std::cos(to.latitude_deg * kDegree);
    const double n1 = 1 / std::sqrt(sU1 * sU1 + cU1 * cU1);
    const double n2 = 1 / std::sqrt(sU2 * sU2 + cU2 * cU2);
    sU1 *= n1;
    cU1 *= n1;
    sU2 *= n2;
    cU2 *= n2;
    const double ss12 = sU1 * sU2;
    const double cc12 = cU1 * cU2;
    const double sc12 = sU1 * cU2;
    const double cs12 = cU1 * sU2;
    // lambda, the longitude on the auxiliary sphere, starts at L and moves
    // by less than f pi in all; each iteration's sine and cosine, and the arc's,
    // are turned on from the last by the small angle between them.
    double lambda = L;
    double s_lambda = std::sin(L);
    double c_lambda = std::cos(L);
    double s_sigma = 0;
    double c_sigma = 0;
    double sigma = 0;
    double s_alpha = 0;
    double c2_alpha = 0;
    double c_2sigma_m = 0;
    double y = 0;
    double last_moved = 1;
    for (int iteration = 0;; ++iteration) {
        if (iteration == kMostIterations)
            return false;
        const double x = cU2 * s_lambda;
        y = cs12 - sc12 * c_lambda;
        const double s = std::sqrt(x * x + y * y);
        const double c = ss12 + cc12 * c_lambda;
        if (!(s > 0))
            return false;  // the same point or its antipode
        if (iteration == 0)
            sigma = std::atan2(s, c);
        else
            sigma += atan_small((s * c_sigma - c * s_sigma) / (c * c_sigma + s * s_sigma));
        s_sigma = s;
        c_sigma = c;
        s_alpha = cc12 * s_lambda / s_sigma;
        c2_alpha = 1 - s_alpha * s_alpha;
        c_2sigma_m = c2_alpha != 0 ? c_sigma - 2 * ss12 / c2_alpha : 0;
        const double C = kFlattening / 16 * c2_alpha * (4 + kFlattening * (4 - 3 * c2_alpha));
        const double next =
            L + (1 - C) * kFlattening * s_alpha *
                    (sigma +
                     C * s_sigma * (c_2sigma_m + C * c_sigma * (-1 + 2 * c_2sigma_m * c_2sigma_m)));
        double moved = next - lambda;
        if (std::fabs(moved) < kConverged)
            break;
        // Each iteration shrinks the distance to the answer by a ratio of the
        // order of f; measured on the last two iterations, it gives the rest of
        // the way at once (Aitken's), which spares about one iteration of four.
        const double ratio = moved / last_moved;
        if (iteration > 0 && std::fabs(ratio) < 0.1)
            moved += moved * ratio / (1 - ratio);
        last_moved = moved;
        if (!(std::fabs(lambda + moved) <= std::numbers::pi) || !(std::fabs(moved) < 0.02))
            return false;
        lambda += moved;
        double s_moved = 0;
        double c_moved_minus_1 = 0;
        sin_cos_small(moved, s_moved, c_moved_minus_1);
        const double s_next = s_lambda + (s_lambda * c_moved_minus_1 + c_lambda * s_moved);
        c_lambda = c_lambda + (c_lambda * c_moved_minus_1 - s_lambda * s_moved);
        s_lambda = s_next;
    }
    if (sigma > kLongestArc)
        return false;
    const double u2 = c2_alpha * kSecondEccentricity2;
    const double A = 1 + u2 / 16384 * (4096 + u2 * (-768 + u2 * (320 - 175 * u2)));
    const double B = u2 / 1024 * (256 + u2 * (-128 + u2 * (74 - 47 * u2)));
    const double c2 = c_2sigma_m * c_2sigma_m;
    const double d_sigma =
        B * s_sigma *
        (c_2sigma_m + B / 4 *
                          (c_sigma * (-1 + 2 * c2) -
                           B / 6 * c_2sigma_m * (-3 + 4 * s_sigma * s_sigma) * (-3 + 4 * c2)));
    quick.distance_m = kPolarRadius * A * (sigma - d_sigma);
    quick.bearing_deg = std::atan2(cU2 * s_lambda, y) / kDegree;
    // One whole circuit, 2 pi of arc on the auxiliary sphere, is b (1 + A1)
    // 2 pi: the periodic terms of the distance cancel over it. A1 in
    // Karney's series, k^2 = e'^2 cos^2 alpha0.
    const double k2 = kSecondEccentricity2 * c2_alpha;
    const double eps = k2 / (2 * (1 + std::sqrt(1 + k2)) + k2);
    const double eps2 = eps * eps;
    const double A1m1 = (eps2 * (eps2 * (eps2 + 4) + 64) / 256 + eps) / (1 - eps);
    quick.circuit_m = kPolarRadius * ((1 + A1m1) * (360 * kDegree));
    // A point off by kPositionError turns the bearing by that over the
    // reduced length, b sin sigma to within f; twice that allows for it.
    const double bearing_error = 2 * kPositionError / (kPolarRadius * s_sigma);
    quick.distance_error_m = kPositionError;
    quick.bearing_error_deg = bearing_error / kDegree + kRoundingErrorDeg;
    quick.circuit_error_m = kCircuitPerAzimuth * bearing_error + kRoundingError;
    return true;
}

bool is_same_point(const GeodeticPoint& a, const GeodeticPoint& b) {
    if (a.latitude_deg != b.latitude_deg)
        return false;
    const double apart = std::fabs(a.longitude_deg - b.longitude_deg);
    return apart == 0 || apart == 360 || std::fabs(a.latitude_deg) == 90;
}

#if WWLOCATOR_HAVE_GEOGRAPHICLIB

bool geodesic_available() {
    return true;
}

// Inverse, then one whole circuit along the same line from `from`.
bool solve_geodesic_exactly(const GeodeticPoint& from, const GeodeticPoint& to,
                            GeodesicPath& path) {
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    double s12 = 0;
    double azi1 = 0;
    double azi2 = 0;
    wgs84.Inverse(from.latitude_deg, from.longitude_deg, to.latitude_deg, to.longitude_deg, s12,
                  azi1, azi2);
    // One whole circuit of the geodesic: 360 degrees of arc on the
    // auxiliary sphere, along the same line from `from`. Only its length is
    // asked for, which spares the line the series of its positions.
    const GeographicLib::GeodesicLine line(wgs84, from.latitude_deg, from.longitude_deg, azi1,
                                           GeographicLib::Geodesic::DISTANCE);
    double lat = 0;
    double lon = 0;
    double azi = 0;
    double circuit = 0;
    double m12 = 0;
    double M12 = 0;
    double M21 = 0;
    double S12 = 0;
    line.GenPosition(true, 360.0, GeographicLib::Geodesic::DISTANCE, lat, lon, azi, circuit, m12,
                     M12, M21, S12);
    path.distance_km = s12 / 1000.0;
    path.bearing_deg = bearing_in_range(azi1);
    path.long_path_km = (circuit - s12) / 1000.0;
    path.long_path_bearing_deg = bearing_in_range(azi1 + 180.0);
    return true;
}

namespace {

// Where a distance's text can turn: every multiple of half a metre (the
// ties of the metre, and the 0.1 km's whole metres).
constexpr double kDistanceResolution = 0.5;
// Where a bearing's text can turn: the ties of 0.01 degree.
constexpr double kBearingResolution = 0.01;

bool clear_of_bearing_ties(double bearing_deg, double error_deg) {
    return clear_of_multiples(bearing_deg + kBearingResolution / 2, kBearingResolution, error_deg);
}

}  // namespace

bool solve_geodesic(const GeodeticPoint& from, const GeodeticPoint& to, GeodesicPath& path) {
    QuickGeodesic quick;
    if (solve_geodesic_quickly(from, to, quick)) {
        const double long_path_m = quick.circuit_m - quick.distance_m;
        const double bearing = bearing_in_range(quick.bearing_deg);
        const double long_path_bearing = bearing_in_range(quick.bearing_deg + 180.0);
        if (clear_of_multiples(quick.distance_m, kDistanceResolution, quick.distance_error_m) &&
            clear_of_multiples(long_path_m, kDistanceResolution,
                               quick.distance_error_m + quick.circuit_error_m) &&
            clear_of_bearing_ties(bearing, quick.bearing_error_deg) &&
            clear_of_bearing_ties(long_path_bearing, quick.bearing_error_deg)) {
            path.distance_km = quick.distance_m / 1000.0;
            path.bearing_deg = bearing;
            path.long_path_km = long_path_m / 1000.0;
            path.long_path_bearing_deg = long_path_bearing;
            return true;
        }
    }
    return solve_geodesic_exactly(from, to, path);
}

int sample_geodesic(const GeodeticPoint& from, const GeodeticPoint& to, double spacing_km,
                    GeodeticPoint* points, int room) {
    if (room < 2)
        return 0;
    const GeographicLib::GeodesicLine line = GeographicLib::Geodesic::WGS84().InverseLine(
        from.latitude_deg, from.longitude_deg, to.latitude_deg, to.longitude_deg);
    const double length_km = line.Distance() / 1000.0;
    const double wanted = std::ceil(length_km / spacing_km);
    const int segments = wanted < 1 ? 1 : wanted > room - 1 ? room - 1 : static_cast<int>(wanted);
    points[0] = from;
    for (int i = 1; i < segments; ++i) {
        double lat = 0;
        double lon = 0;
        line.Position(line.Distance() * i / segments, lat, lon);
        points[i] = GeodeticPoint{lat, lon};
    }
    points[segments] = to;
    return segments + 1;
}

#else

bool geodesic_available() {
    return false;
}

bool solve_geodesic(const GeodeticPoint&, const GeodeticPoint&, GeodesicPath&) {
    return false;
}

bool solve_geodesic_exactly(const GeodeticPoint&, const GeodeticPoint&, GeodesicPath&) {
    return false;
}

int sample_geodesic(const GeodeticPoint&, const GeodeticPoint&, double, GeodeticPoint*, int) {
    return 0;
}

#endif

}  // namespace wwl
