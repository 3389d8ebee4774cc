// The computing steps of a coordinates-to-locator pass. The chains of tests
// and the single-precision steps of the digits are the rules; since every
// character of an angle within its limits depends only on its whole degrees
// and on which cell of the rest it lies in, the steps look the characters of
// each whole degree up in tables worked out from those rules when the
// program is built, and count the cell of the rest.
#include "grid/position_to_locator.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace wwl {

namespace {

constexpr double magnitude_of(double x) {
    return x < 0 ? -x : x;
}

// ---- Counting whole cells ----------------------------------------------------

// How many whole cells of `width` fit below x (x >= 0, far below 2^31
// cells): the first guess from the product by the reciprocal is at most one
// off, and the products of whole numbers that correct it are exact.
constexpr int whole_cells(double x, double width) {
    int k = static_cast<int>(x * (1.0 / width));
    k -= k * width > x ? 1 : 0;
    k += (k + 1) * width <= x ? 1 : 0;
    return k;
}

// The cell from 0 outward that holds a rest s, of `count` cells of `width`
// seconds on each side of 0, and whether it is on the negative side; a cell
// of -1 for none. Each holds its end nearer to 0, so an exact boundary
// belongs to the cell farther from 0. A rest of exactly 0 belongs to the side
// the degrees are on (`zero_is_negative`); the outermost cell also holds the
// full degree that only the poles and the antimeridian bring.
struct OutwardCell {
    int index;
    bool negative;
};

constexpr OutwardCell outward_cell(double s, double width, int count, bool zero_is_negative) {
    const double magnitude = magnitude_of(s);
    const double outer = width * count;
    int index = whole_cells(magnitude < outer ? magnitude : 0, width);
    if (magnitude == outer)
        index = count - 1;
    if (!(magnitude <= outer))
        index = -1;
    return {index, s < 0 || (s == 0 && zero_is_negative)};
}

// Whether d is a whole number from `from` to `to`, and odd.
constexpr bool is_odd_whole_between(double d, int from, int to) {
    const bool inside = from <= d && d <= to;
    const int whole = static_cast<int>(inside ? d : 0);
    return inside && whole == d && whole % 2 != 0;
}

// ---- The chains of tests ---------------------------------------------------------

// Every field holds its end nearer to 0 and not the one farther from 0, so a
// whole multiple of 20 degrees belongs to the field farther from 0. The
// innermost fields stop at 1 degree: 0 degrees is left to the rest, which
// tells the side.
//
// Longitude: East (negative) J outward to R; West (positive) A at the
// antimeridian inward to I. On the meridian itself it is East.
constexpr int lon_field_letter_of(double d, double s) {
    const double magnitude = magnitude_of(d);
    const bool east = d < 0 || (d == 0 && s <= 0);
    const bool west = d > 0 || (d == 0 && s > 0);
    const bool held = (1 <= magnitude && magnitude < 180) || d == 0;
    const int k = whole_cells(held ? magnitude : 0, 20);
    const int letter = east ? letter_number('J') + k : letter_number('I') - k;
    return held && (east || west) ? letter : kNoLetter;
}

// Latitude: North (positive) J outward to R; South (negative) A at the pole
// inward to I. On the equator itself it is North.
constexpr int lat_field_letter_of(double d, double s) {
    const double magnitude = magnitude_of(d);
    const bool north = d > 0 || (d == 0 && s >= 0);
    const bool south = d < 0 || (d == 0 && s < 0);
    const bool held = (1 <= magnitude && magnitude < 90) || d == 0;
    const int k = whole_cells(held ? magnitude : 0, 10);
    const int letter = north ? letter_number('J') + k : letter_number('I') - k;
    return held && (north || south) ? letter : kNoLetter;
}

// The 24 subsquares span the two degrees of a square: an odd whole degree East
// is the eastern half of its square (M to X), an odd whole degree West the
// western half (L back to A). A rest of 0 is on the side of the degrees, East
// at 0 degrees.
constexpr int lon_subsquare_letter_of(double d, double s) {
    const OutwardCell cell = outward_cell(s, 300, 12, d <= 0);
    const int east_first = letter_number(is_odd_whole_between(d, -179, -1) ? 'M' : 'A');
    const int west_first = letter_number(is_odd_whole_between(d, 1, 179) ? 'L' : 'X');
    const int letter = cell.negative ? east_first + cell.index : west_first - cell.index;
    return cell.index >= 0 ? letter : kNoLetter;
}

// North letters run forward from A, south letters backward from X. A rest
// of 0 is on the side of the degrees, North at 0 degrees.
constexpr int lat_subsquare_letter_of(double d, double s) {
    const OutwardCell cell = outward_cell(s, 150, 24, !(d >= 0));
    const int letter =
        cell.negative ? letter_number('X') - cell.index : letter_number('A') + cell.index;
    return cell.index >= 0 ? letter : kNoLetter;
}

// ---- The single-precision steps of the square digits ---------------------------

// Drops the fraction toward 0; a float of 2^23 or more is whole already.
constexpr float truncated(float v) {
    return (v < 0x1p23f && v > -0x1p23f) ? static_cast<float>(static_cast<std::int32_t>(v)) : v;
}

// |whole_degrees| / divisor, worked out in extended precision and rounded
// once to single precision when it is stored.
constexpr float quotient(double whole_degrees, long double divisor) {
    return static_cast<float>(static_cast<long double>(magnitude_of(whole_degrees)) / divisor);
}

// The whole tenths of `q` beyond its whole part: for q = |degrees| / 20 the
// 2-degree steps beyond the last multiple of 20, for |degrees| / 10 the whole
// degrees beyond the last multiple of 10. Each step is rounded to single
// precision when it is stored, and the next step works on what was stored.
constexpr float tenths_beyond_whole(float q) {
    const float p = static_cast<float>(10.0L * q);
    const float f = truncated(q);
    const float r = static_cast<float>(10.0L * f);
    return truncated(static_cast<float>(static_cast<long double>(p) - r));
}

// The candidate digits of the whole degrees of an angle. Squares count from
// the antimeridian eastward, so West digits run backward; they count from
// the South Pole northward, so South digits run backward. The longitude
// quotient is worked out twice, once for each digit, the second time in the
// working storage of the latitude.
struct LonSquareDigits {
    float quotient = 0, east_digit = 0, west_digit = 0;
};
struct LatSquareDigits {
    float north_digit = 0, south_digit = 0;
};

constexpr LonSquareDigits lon_square_digits(double degrees) {
    LonSquareDigits digits;
    digits.quotient = quotient(degrees, 20);
    digits.east_digit = tenths_beyond_whole(digits.quotient);
    const float e = tenths_beyond_whole(quotient(degrees, 20));
    // e >= 0, so dropping its fraction is its floor.
    digits.west_digit = static_cast<float>(9.0L - truncated(e));
    return digits;
}

constexpr LatSquareDigits lat_square_digits(double degrees) {
    LatSquareDigits digits;
    digits.north_digit = tenths_beyond_whole(quotient(degrees, 10));
    const float n = tenths_beyond_whole(quotient(degrees, 10));
    digits.south_digit = static_cast<float>(9.0L - n);
    return digits;
}

// At 0 degrees the rest tells the side; on the meridian itself it is East,
// on the equator North. Where nothing decides, the digit keeps its value:
// false then.
constexpr bool lon_square_value_of(double d, double s, float& value) {
    const LonSquareDigits digits = lon_square_digits(d);
    const bool east = d < 0 || (d == 0 && s <= 0);
    const bool west = d > 0 || (d == 0 && s > 0);
    value = east ? digits.east_digit : (west ? digits.west_digit : value);
    return east || west;
}

constexpr bool lat_square_value_of(double d, double s, float& value) {
    const LatSquareDigits digits = lat_square_digits(d);
    const bool north = d > 0 || (d == 0 && s >= 0);
    const bool south = d < 0 || (d == 0 && s < 0);
    value = north ? digits.north_digit : (south ? digits.south_digit : value);
    return north || south;
}

// ---- The characters of each whole degree -------------------------------------------

// What an angle of `degrees` whole degrees on one side of 0 gives, worked
// out by the rules above: its field letter and square digit, the letter of
// the subsquare next to the whole degree and the way the letters run from
// it, one cell of the rest further from 0 at a time.
struct DegreeCharacters {
    int field_letter = kNoLetter;
    float square_value = 0;
    int first_subsquare_letter = kNoLetter;
    int subsquare_step = 0;
    float quotient = 0;  // the working value of the longitude's square digits
    // The texts of the field letter and of the first subsquare letter.
    const char* field_text = nullptr;
    const char* first_subsquare_text = nullptr;
};

// Angles within their limits have 0 to 89 or 179 whole degrees.
constexpr int kTabledDegrees = 180;
using DegreeTable = std::array<DegreeCharacters, kTabledDegrees>;

// The rest inside the first cell that the rules are asked about, and one a
// cell further.
constexpr double kLonCellSeconds = 300;
constexpr double kLatCellSeconds = 150;

constexpr DegreeTable lon_degree_table(double side) {
    DegreeTable table{};
    for (int whole = 0; whole < kTabledDegrees; ++whole) {
        const double d = side * whole;
        const double s = side * kLonCellSeconds / 2;
        DegreeCharacters& c = table[static_cast<std::size_t>(whole)];
        c.field_letter = lon_field_letter_of(d, s);
        lon_square_value_of(d, s, c.square_value);
        c.first_subsquare_letter = lon_subsquare_letter_of(d, s);
        c.subsquare_step =
            lon_subsquare_letter_of(d, s + side * kLonCellSeconds) - c.first_subsquare_letter;
        c.quotient = lon_square_digits(d).quotient;
        c.field_text = letter_at(c.field_letter).data();
        c.first_subsquare_text = letter_at(c.first_subsquare_letter).data();
    }
    return table;
}

constexpr DegreeTable lat_degree_table(double side) {
    DegreeTable table{};
    for (int whole = 0; whole < kTabledDegrees; ++whole) {
        const double d = side * whole;
        const double s = side * kLatCellSeconds / 2;
        DegreeCharacters& c = table[static_cast<std::size_t>(whole)];
        c.field_letter = whole < 90 ? lat_field_letter_of(d, s) : kNoLetter;
        lat_square_value_of(d, s, c.square_value);
        c.first_subsquare_letter = lat_subsquare_letter_of(d, s);
        c.subsquare_step =
            lat_subsquare_letter_of(d, s + side * kLatCellSeconds) - c.first_subsquare_letter;
        c.field_text = whole < 90 ? letter_at(c.field_letter).data() : nullptr;
        c.first_subsquare_text = letter_at(c.first_subsquare_letter).data();
    }
    return table;
}

// Indexed by the side: West or North first, East or South second.
constexpr std::array<DegreeTable, 2> kLonDegrees = {lon_degree_table(1), lon_degree_table(-1)};
constexpr std::array<DegreeTable, 2> kLatDegrees = {lat_degree_table(1), lat_degree_table(-1)};

// What the rules give is the cell arithmetic: fields of 20 and 10 degrees
// counted from the antimeridian and the South Pole, squares of 2 degrees and
// 1, and subsquare letters running outward from the whole degree.
constexpr bool tables_match_the_cells() {
    for (int whole = 0; whole < kTabledDegrees; ++whole) {
        const auto w = static_cast<std::size_t>(whole);
        const DegreeCharacters& west = kLonDegrees[0][w];
        const DegreeCharacters& east = kLonDegrees[1][w];
        const bool odd = whole % 2 != 0;
        if (west.field_letter != 9 - whole / 20 || east.field_letter != 10 + whole / 20 ||
            west.square_value != static_cast<float>(9 - whole % 20 / 2) ||
            east.square_value != static_cast<float>(whole % 20 / 2) ||
            west.first_subsquare_letter != letter_number(odd ? 'L' : 'X') ||
            east.first_subsquare_letter != letter_number(odd ? 'M' : 'A') ||
            west.subsquare_step != -1 || east.subsquare_step != 1)
            return false;
        const DegreeCharacters& north = kLatDegrees[0][w];
        const DegreeCharacters& south = kLatDegrees[1][w];
        if (whole < 90 &&
            (north.field_letter != 10 + whole / 10 || south.field_letter != 9 - whole / 10 ||
             north.square_value != static_cast<float>(whole % 10) ||
             south.square_value != static_cast<float>(9 - whole % 10) ||
             north.first_subsquare_letter != letter_number('A') ||
             south.first_subsquare_letter != letter_number('X') || north.subsquare_step != 1 ||
             south.subsquare_step != -1))
            return false;
    }
    return true;
}
static_assert(tables_match_the_cells());

// ---- One angle -------------------------------------------------------------------------

// The characters of one angle, and the working value of the square digits.
// A letter of kNoLetter, or a square value not assigned, keeps what it held.
struct AxisCharacters {
    bool within_limits = false;  // then every character is assigned
    int field_letter = kNoLetter;
    bool square_assigned = false;
    float square_value = 0;
    int subsquare_letter = kNoLetter;
    float quotient = 0;
};

inline double total_seconds_of(float degrees, float minutes, float seconds) {
    return static_cast<double>(degrees) * kSecondsPerDegree + static_cast<double>(minutes) * 60 +
           static_cast<double>(seconds);
}

inline SplitAngle split_angle_of(double total, double limit) {
    const double magnitude = std::fabs(total);
    const double side = std::copysign(1.0, total);
    if (magnitude == limit)
        return {side * (limit / kSecondsPerDegree - 1), side * kSecondsPerDegree};
    if (magnitude < limit) {
        // The remainder of the division by 3600 toward 0, exactly: the
        // difference of two so close values is exact.
        const int whole = whole_cells(magnitude, kSecondsPerDegree);
        const double rest = magnitude - whole * kSecondsPerDegree;
        return {side * whole, side * rest};
    }
    // Beyond the axis: fmod is exact and keeps the sign of the total, so the
    // whole degrees left over are exact too.
    const double rest = std::fmod(total, kSecondsPerDegree);
    return {(total - rest) / kSecondsPerDegree, rest};
}

// The rules themselves, for an angle beyond its axis; never on the way of
// the angles the entry accepts.
[[gnu::noinline]] AxisCharacters lon_axis_by_rules(double total) {
    const SplitAngle a = split_angle_of(total, kLongitudeLimit);
    AxisCharacters c;
    c.field_letter = lon_field_letter_of(a.degrees, a.seconds);
    c.square_assigned = lon_square_value_of(a.degrees, a.seconds, c.square_value);
    c.subsquare_letter = lon_subsquare_letter_of(a.degrees, a.seconds);
    c.quotient = lon_square_digits(a.degrees).quotient;
    return c;
}

[[gnu::noinline]] AxisCharacters lat_axis_by_rules(double total) {
    const SplitAngle a = split_angle_of(total, kLatitudeLimit);
    AxisCharacters c;
    c.field_letter = lat_field_letter_of(a.degrees, a.seconds);
    c.square_assigned = lat_square_value_of(a.degrees, a.seconds, c.square_value);
    c.subsquare_letter = lat_subsquare_letter_of(a.degrees, a.seconds);
    return c;
}

// An angle within its limits, by the magnitude of its total: the whole
// degrees and the cell of the rest, its side, and the table. The cells of the
// rest tile each degree, so counting them from 0 over the whole magnitude
// gives both at once. Every character of the angle is on the side of its
// sign, a total of 0 on the side that takes 0.
template <int kCells>
struct TabledAngle {
    const DegreeCharacters* degree;
    int cell;
};

template <int kCells>
inline TabledAngle<kCells> tabled_angle(double magnitude, double limit, bool second_side,
                                        const std::array<DegreeTable, 2>& tables) {
    int whole = static_cast<int>(limit / kSecondsPerDegree) - 1;
    int cell = kCells - 1;
    if (magnitude != limit) {
        // The cells are a whole number of seconds wide, so the whole cells
        // below the magnitude are those below its whole seconds.
        constexpr int kCellSeconds = static_cast<int>(kSecondsPerDegree) / kCells;
        const int cells = static_cast<int>(magnitude) / kCellSeconds;
        whole = cells / kCells;
        cell = cells % kCells;
    }
    return {&tables[second_side ? 1 : 0][static_cast<std::size_t>(whole)], cell};
}

template <int kCells>
inline AxisCharacters axis_from_table(double magnitude, double limit, bool second_side,
                                      const std::array<DegreeTable, 2>& tables) {
    const TabledAngle<kCells> angle = tabled_angle<kCells>(magnitude, limit, second_side, tables);
    const DegreeCharacters& c = *angle.degree;
    AxisCharacters axis;
    axis.within_limits = true;
    axis.field_letter = c.field_letter;
    axis.square_assigned = true;
    axis.square_value = c.square_value;
    axis.subsquare_letter = c.first_subsquare_letter + c.subsquare_step * angle.cell;
    axis.quotient = c.quotient;
    return axis;
}

// The subsquare letter of a tabled angle, as its text.
template <int kCells>
inline std::string_view subsquare_text(const TabledAngle<kCells>& angle) {
    return {angle.degree->first_subsquare_text + 2 * angle.degree->subsquare_step * angle.cell, 2};
}

// Longitude: a total of 0 is East.
inline AxisCharacters lon_axis(float degrees, float minutes, float seconds) {
    const double total = total_seconds_of(degrees, minutes, seconds);
    const double magnitude = std::fabs(total);
    if (!(magnitude <= kLongitudeLimit))
        return lon_axis_by_rules(total);
    return axis_from_table<12>(magnitude, kLongitudeLimit, total <= 0, kLonDegrees);
}

// Latitude: a total of 0 is North.
inline AxisCharacters lat_axis(float degrees, float minutes, float seconds) {
    const double total = total_seconds_of(degrees, minutes, seconds);
    const double magnitude = std::fabs(total);
    if (!(magnitude <= kLatitudeLimit))
        return lat_axis_by_rules(total);
    return axis_from_table<24>(magnitude, kLatitudeLimit, total < 0, kLatDegrees);
}

inline AxisCharacters lon_axis_of(const TypedPosition& t) {
    return lon_axis(t.lon_degrees, t.lon_minutes, t.lon_seconds);
}
inline AxisCharacters lat_axis_of(const TypedPosition& t) {
    return lat_axis(t.lat_degrees, t.lat_minutes, t.lat_seconds);
}

// ---- The steps -----------------------------------------------------------------------

inline void assign_letter(int chain_result, std::string_view& letter) {
    letter = chain_result != kNoLetter ? letter_at(chain_result) : letter;
}

inline void assign_digit(const AxisCharacters& axis, float& digit) {
    digit = axis.square_assigned ? axis.square_value : digit;
}

// The three steps one after the other, for a position with an angle beyond
// its axis.
[[gnu::noinline]] void characters_by_rules(const TypedPosition& typed, LocatorCharacters& locator,
                                           SharedCoordinates& working) {
    const AxisCharacters lon = lon_axis_of(typed);
    const AxisCharacters lat = lat_axis_of(typed);
    working.longitude_deg = lon.quotient;
    working.latitude_deg = lon.quotient;
    assign_letter(lon.field_letter, locator.lon_field_letter);
    assign_letter(lat.field_letter, locator.lat_field_letter);
    assign_digit(lon, locator.lon_square_value);
    assign_digit(lat, locator.lat_square_value);
    assign_letter(lon.subsquare_letter, locator.lon_subsquare_letter);
    assign_letter(lat.subsquare_letter, locator.lat_subsquare_letter);
}

}  // namespace

double total_seconds(float degrees, float minutes, float seconds) {
    return total_seconds_of(degrees, minutes, seconds);
}

SplitAngle split_angle(float degrees, float minutes, float seconds, double limit) {
    return split_angle_of(total_seconds_of(degrees, minutes, seconds), limit);
}

SplitPosition split_typed_position(const TypedPosition& t) {
    return {split_angle(t.lat_degrees, t.lat_minutes, t.lat_seconds, kLatitudeLimit),
            split_angle(t.lon_degrees, t.lon_minutes, t.lon_seconds, kLongitudeLimit)};
}

int lon_field_chain(double d, double s) {
    return lon_field_letter_of(d, s);
}

int lat_field_chain(double d, double s) {
    return lat_field_letter_of(d, s);
}

int lon_subsquare_chain(double d, double s) {
    return lon_subsquare_letter_of(d, s);
}

int lat_subsquare_chain(double d, double s) {
    return lat_subsquare_letter_of(d, s);
}

void find_field_letters(const TypedPosition& typed, LocatorCharacters& locator) {
    assign_letter(lon_axis_of(typed).field_letter, locator.lon_field_letter);
    assign_letter(lat_axis_of(typed).field_letter, locator.lat_field_letter);
}

void find_square_digits(const TypedPosition& typed, LocatorCharacters& locator,
                        SharedCoordinates& working) {
    const AxisCharacters lon = lon_axis_of(typed);
    working.longitude_deg = lon.quotient;
    working.latitude_deg = lon.quotient;
    assign_digit(lon, locator.lon_square_value);
    assign_digit(lat_axis_of(typed), locator.lat_square_value);
}

void find_subsquare_letters(const TypedPosition& typed, LocatorCharacters& locator) {
    assign_letter(lon_axis_of(typed).subsquare_letter, locator.lon_subsquare_letter);
    assign_letter(lat_axis_of(typed).subsquare_letter, locator.lat_subsquare_letter);
}

void find_locator_characters(const TypedPosition& typed, LocatorCharacters& locator,
                             SharedCoordinates& working) {
    const double lon_total =
        total_seconds_of(typed.lon_degrees, typed.lon_minutes, typed.lon_seconds);
    const double lat_total =
        total_seconds_of(typed.lat_degrees, typed.lat_minutes, typed.lat_seconds);
    const double lon_magnitude = std::fabs(lon_total);
    const double lat_magnitude = std::fabs(lat_total);
    if (!(lon_magnitude <= kLongitudeLimit && lat_magnitude <= kLatitudeLimit))
        return characters_by_rules(typed, locator, working);
    const auto lon = tabled_angle<12>(lon_magnitude, kLongitudeLimit, lon_total <= 0, kLonDegrees);
    const auto lat = tabled_angle<24>(lat_magnitude, kLatitudeLimit, lat_total < 0, kLatDegrees);
    working.longitude_deg = lon.degree->quotient;
    working.latitude_deg = lon.degree->quotient;
    locator.lon_field_letter = {lon.degree->field_text, 2};
    locator.lat_field_letter = {lat.degree->field_text, 2};
    locator.lon_square_value = lon.degree->square_value;
    locator.lat_square_value = lat.degree->square_value;
    locator.lon_subsquare_letter = subsquare_text(lon);
    locator.lat_subsquare_letter = subsquare_text(lat);
}

}  // namespace wwl
