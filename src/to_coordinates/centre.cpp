// The hemisphere steps and their sums. Each stored value is rounded once to
// single precision from the exact value of its expression on the stored
// values of its operands.
#include "to_coordinates/centre.hpp"

namespace wwl {

namespace {

constexpr int kFieldLetters = 9;  // A to I in one hemisphere, J to R in the other
constexpr int kSubsquareLetters = 24;

// The letter code of the letter `index` places after the first one of its run.
constexpr float letter_code(int first, int index) {
    return static_cast<float>(2 * (first + index) - 1);
}
constexpr int kLetterA = 1;
constexpr int kLetterJ = 10;

// An expression is worked out in extended precision and rounded once, to
// nearest, when it is stored. (A sum of stored values is exact before that.)
float rounded(long double exact) {
    return static_cast<float>(exact);
}

// Whether the code is that of one of the nine field letters from `first_letter` on.
bool is_field_code(float code, int first_letter) {
    bool found = false;
    for (int k = 0; k < kFieldLetters; ++k)
        if (code == letter_code(first_letter, k))
            found = true;
    return found;
}

bool names_square(const ToCoordinatesState& s) {
    return s.locator_length >= 4;
}
bool names_subsquare(const ToCoordinatesState& s) {
    return s.locator_length >= 6;
}

// The field term: the field edge of the letter found in the chain, `edge` for
// the first letter of the run and `step` further for each next one.
void set_field_term(float code, int first_letter, float edge, float step, float& term) {
    for (int k = 0; k < kFieldLetters; ++k)
        if (code == letter_code(first_letter, k))
            term = edge + step * static_cast<float>(k);
}

// The subsquare offsets, in seconds of arc and a whole degree. West of the
// square's east edge, A to L fill the degree next to the west edge and M to X
// the one next to the east edge; east of the west edge, A to L the first
// degree and M to X the second. Latitude rows run from A in the south to X in
// the north, measured south from the north edge or north from the south edge.
long double west_offset(int i) {
    return (3450 - 300 * (i % 12)) / 3600.0L + (i < 12 ? 1 : 0);
}
long double east_offset(int i) {
    return (-150 - 300 * (i % 12)) / 3600.0L - (i < 12 ? 0 : 1);
}
long double south_offset(int i) {
    return (-3525 + 150 * i) / 3600.0L;
}
long double north_offset(int i) {
    return (75 + 150 * i) / 3600.0L;
}

// The offset of the centre: of the subsquare from the chain of its letter, or
// half a square, or half a field, as far as the locator goes.
void set_centre_offset(const ToCoordinatesState& s, float code, long double (*offset)(int),
                       float half_square, float half_field, float& term) {
    if (!names_square(s)) {
        term = half_field;
        return;
    }
    if (!names_subsquare(s)) {
        term = half_square;
        return;
    }
    for (int i = 0; i < kSubsquareLetters; ++i)
        if (code == letter_code(kLetterA, i))
            term = rounded(offset(i));
}

// The square term, or none when the locator names only the field.
float square_term(const ToCoordinatesState& s, long double exact) {
    return names_square(s) ? rounded(exact) : 0.0f;
}

float sum_of(float field, float square, float centre) {
    return rounded((static_cast<long double>(field) + square) + centre);
}

}  // namespace

void select_longitude(Program& p) {
    const float code = p.to_coordinates.lon_field_code;
    if (is_field_code(code, kLetterA))
        west_longitude_step(p);
    else if (is_field_code(code, kLetterJ))
        east_longitude_step(p);
}

void west_longitude_step(Program& p) {
    ToCoordinatesState& s = p.to_coordinates;
    set_field_term(s.lon_field_code, kLetterA, 160, -20, s.west_field_deg);
    s.west_square_deg = square_term(s, 18.0L - 2.0L * s.lon_square_digit);
    set_centre_offset(s, s.lon_subsquare_code, west_offset, 1, 10, s.lon_subsquare_deg);
}

void east_longitude_step(Program& p) {
    ToCoordinatesState& s = p.to_coordinates;
    set_field_term(s.lon_field_code, kLetterJ, 0, -20, s.east_field_deg);
    s.east_square_deg = square_term(s, -2.0L * s.lon_square_digit);
    set_centre_offset(s, s.lon_subsquare_code, east_offset, -1, -10, s.lon_subsquare_deg);
}

void select_latitude(Program& p) {
    const float code = p.to_coordinates.lat_field_code;
    if (is_field_code(code, kLetterA))
        south_latitude_step(p);
    else if (is_field_code(code, kLetterJ))
        north_latitude_step(p);
}

void south_latitude_step(Program& p) {
    ToCoordinatesState& s = p.to_coordinates;
    set_field_term(s.lat_field_code, kLetterA, -80, 10, s.south_field_deg);
    s.south_square_deg = square_term(s, s.lat_square_digit - 9.0L);
    set_centre_offset(s, s.lat_subsquare_code, south_offset, -0.5f, -5, s.lat_subsquare_deg);
}

void north_latitude_step(Program& p) {
    ToCoordinatesState& s = p.to_coordinates;
    set_field_term(s.lat_field_code, kLetterJ, 0, 10, s.north_field_deg);
    s.north_square_deg = square_term(s, static_cast<long double>(s.lat_square_digit));
    set_centre_offset(s, s.lat_subsquare_code, north_offset, 0.5f, 5, s.lat_subsquare_deg);
}

void combine_coordinates(Program& p) {
    ToCoordinatesState& s = p.to_coordinates;
    s.south_latitude = sum_of(s.south_field_deg, s.south_square_deg, s.lat_subsquare_deg);
    s.north_latitude = sum_of(s.north_field_deg, s.north_square_deg, s.lat_subsquare_deg);
    s.east_longitude = sum_of(s.east_field_deg, s.east_square_deg, s.lon_subsquare_deg);
    s.west_longitude = sum_of(s.west_field_deg, s.west_square_deg, s.lon_subsquare_deg);
    // A code of no field letter keeps the value in place; a checked locator
    // always has one.
    if (is_field_code(s.lon_field_code, kLetterA))
        p.coordinates.longitude_deg = s.west_longitude;
    else if (is_field_code(s.lon_field_code, kLetterJ))
        p.coordinates.longitude_deg = s.east_longitude;
    if (is_field_code(s.lat_field_code, kLetterA))
        p.coordinates.latitude_deg = s.south_latitude;
    else if (is_field_code(s.lat_field_code, kLetterJ))
        p.coordinates.latitude_deg = s.north_latitude;
}

void compute_coordinates(Program& p) {
    select_longitude(p);
    select_latitude(p);
    combine_coordinates(p);
}

}  // namespace wwl
