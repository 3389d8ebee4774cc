#include "to_locator/subsquare_letters.hpp"

#include <cmath>

#include "to_locator/angle.hpp"
#include "to_locator/letters.hpp"
#include "to_locator/to_locator.hpp"

namespace wwl {

namespace {

constexpr int kLonCells = 12;
constexpr double kLonCellSeconds = 300;
constexpr int kLatCells = 24;
constexpr double kLatCellSeconds = 150;

// Cell k (from 0) of `count` cells of `width` seconds, counted outward from
// 0. Each holds its end nearer to 0, so an exact boundary belongs to the cell
// farther from 0. A rest of exactly 0 belongs to the side the degrees are on
// (`takes_zero`); the outermost cell also holds the full degree that only the
// poles and the antimeridian bring.
bool in_positive_cell(double s, double width, int k, int count, bool takes_zero) {
    const double inner = width * k;
    const double outer = width * (k + 1);
    if (k == 0 && s == 0)
        return takes_zero;
    if (k == count - 1 && s == outer)
        return true;
    return inner <= s && s < outer;
}

bool in_negative_cell(double s, double width, int k, int count, bool takes_zero) {
    return in_positive_cell(-s, width, k, count, takes_zero);
}

bool is_odd_whole_between(double d, double from, double to) {
    return from <= d && d <= to && std::trunc(d) == d && std::fmod(d, 2) != 0;
}

}  // namespace

// The 24 subsquares span the two degrees of a square: an odd whole degree East
// is the eastern half of its square (M to X), an odd whole degree West the
// western half (L back to A).
int lon_subsquare_chain(double d, double s) {
    const bool zero_is_east = d <= 0;
    const char east_first = is_odd_whole_between(d, -179, -1) ? 'M' : 'A';
    const char west_first = is_odd_whole_between(d, 1, 179) ? 'L' : 'X';
    int letter = kNoLetter;
    for (int k = 0; k < kLonCells; ++k) {
        if (in_negative_cell(s, kLonCellSeconds, k, kLonCells, zero_is_east))
            letter = letter_number(east_first) + k;
    }
    for (int k = 0; k < kLonCells; ++k) {
        if (in_positive_cell(s, kLonCellSeconds, k, kLonCells, !zero_is_east))
            letter = letter_number(west_first) - k;
    }
    return letter;
}

// North letters run forward from A, south letters backward from X.
int lat_subsquare_chain(double d, double s) {
    const bool zero_is_north = d >= 0;
    int letter = kNoLetter;
    for (int k = 0; k < kLatCells; ++k) {
        if (in_positive_cell(s, kLatCellSeconds, k, kLatCells, zero_is_north))
            letter = letter_number('A') + k;
    }
    for (int k = 0; k < kLatCells; ++k) {
        if (in_negative_cell(s, kLatCellSeconds, k, kLatCells, !zero_is_north))
            letter = letter_number('X') - k;
    }
    return letter;
}

void find_subsquare_letters(Program& p) {
    ToLocatorState& t = p.to_locator;
    const auto [lat, lon] = split_typed_position(t);
    t.lon_seconds_total = lon.seconds;
    t.lat_seconds_total = lat.seconds;
    assign_letter(p.console, lon_subsquare_chain(lon.degrees, t.lon_seconds_total),
                  t.lon_subsquare_letter);
    assign_letter(p.console, lat_subsquare_chain(lat.degrees, t.lat_seconds_total),
                  t.lat_subsquare_letter);
}

}  // namespace wwl
