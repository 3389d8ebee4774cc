// A typed locator to the centre of the cell it names: the check, the
// decoding, the hemisphere steps and their sums. Each stored value is rounded
// once to single precision from the exact value of its expression on the
// stored values of its operands.
#include "grid/locator_to_centre.hpp"

#include <cmath>
#include <cstddef>

namespace wwl {

namespace {

// ---- Decoding ----------------------------------------------------------------------

char capital_of(char ch) {
    return static_cast<char>(ch - (static_cast<unsigned char>(ch - 'a') < 26 ? 'a' - 'A' : 0));
}

bool is_letter_up_to(char ch, char last) {
    const char capital = capital_of(ch);
    return capital >= 'A' && capital <= last;
}

bool is_digit(char ch) {
    return ch >= '0' && ch <= '9';
}

// The first position (from 1) of the capital of character `index` (from 0)
// in the packed alphabet, 0 when it is not there; a missing character, the
// empty text, is found at once: 1.
float letter_code_at(std::string_view text, std::size_t index) {
    if (index >= text.size())
        return 1;
    const std::size_t found = kPackedAlphabet.find(capital_of(text[index]));
    return found == std::string_view::npos ? 0.0f : static_cast<float>(found + 1);
}

// The number a single character reads as: 0 to 9 for a digit, else 0.
float digit_value_at(std::string_view text, std::size_t index) {
    if (index >= text.size() || !is_digit(text[index]))
        return 0;
    return static_cast<float>(text[index] - '0');
}

// ---- The hemisphere steps ----------------------------------------------------------

constexpr int kFieldLetters = 9;  // A to I in one hemisphere, J to R in the other
constexpr int kSubsquareLetters = 24;
constexpr int kLetterA = 1;
constexpr int kLetterJ = 10;

// Which letter of a run of `count` letters from `first_letter` on the code is
// the code of (2k - 1 for the k-th letter), from 0; -1 for none.
int letter_index(float code, int first_letter, int count) {
    const float first_code = static_cast<float>(2 * first_letter - 1);
    const float last_code = first_code + static_cast<float>(2 * (count - 1));
    if (!(code >= first_code && code <= last_code))
        return -1;
    const int steps = static_cast<int>(code - first_code);
    if (static_cast<float>(steps) != code - first_code || steps % 2 != 0)
        return -1;
    return steps / 2;
}

bool is_field_code(float code, int first_letter) {
    return letter_index(code, first_letter, kFieldLetters) >= 0;
}

bool names_square(const DecodedLocator& d) {
    return d.locator_length >= 4;
}
bool names_subsquare(const DecodedLocator& d) {
    return d.locator_length >= 6;
}
bool names_extended_square(const DecodedLocator& d) {
    return d.locator_length >= 8;
}
bool names_extended_subsquare(const DecodedLocator& d) {
    return d.locator_length >= 10;
}
bool names_fine_square(const DecodedLocator& d) {
    return d.locator_length >= 12;
}

// The field term: the field edge of the letter found, `edge` for the first
// letter of the run and `step` further for each next one.
void set_field_term(float code, int first_letter, float edge, float step, float& term) {
    const int k = letter_index(code, first_letter, kFieldLetters);
    if (k >= 0)
        term = edge + step * static_cast<float>(k);
}

// The subsquare offsets, in seconds of arc and a whole degree. West of the
// square's east edge, A to L fill the degree next to the west edge and M to X
// the one next to the east edge; east of the west edge, A to L the first
// degree and M to X the second. Latitude rows run from A in the south to X in
// the north, measured south from the north edge or north from the south edge.
// Each is worked out in extended precision and rounded once when it is stored.
float west_offset(int i) {
    return static_cast<float>((3450 - 300 * (i % 12)) / 3600.0L + (i < 12 ? 1 : 0));
}
float east_offset(int i) {
    return static_cast<float>((-150 - 300 * (i % 12)) / 3600.0L - (i < 12 ? 0 : 1));
}
float south_offset(int i) {
    return static_cast<float>((-3525 + 150 * i) / 3600.0L);
}
float north_offset(int i) {
    return static_cast<float>((75 + 150 * i) / 3600.0L);
}

// The finer cells of characters 7 to 12 inside a subsquare: a tenth of it
// each way (digits 0 to 9 from the west and the south edge), a 24th of that
// (letters A to X the same way), and a tenth of that (digits 0 to 9 the same
// way). How one hemisphere step measures their
// centres: `subsquare_seconds` wide, in seconds `away` from the edge it
// measures from, where that edge lies `edge` seconds from the square's edge.
struct FinerCells {
    long double subsquare_seconds;
    long double away;
    long double edge;
};

constexpr FinerCells kWestFiner{300, -1, 7200};
constexpr FinerCells kEastFiner{300, -1, 0};
constexpr FinerCells kSouthFiner{150, 1, -3600};
constexpr FinerCells kNorthFiner{150, 1, 0};

// The digit 0 to 9 a value holds, or -1.
int digit_index(float value) {
    if (!(value >= 0 && value <= 9))
        return -1;
    const int digit = static_cast<int>(value);
    return static_cast<float>(digit) == value ? digit : -1;
}

// The characters of one axis that a hemisphere step reads for the centre.
struct AxisCodes {
    float subsquare_code, extended_square_digit, extended_subsquare_code, fine_square_digit;
};

AxisCodes lon_codes(const DecodedLocator& d) {
    return {d.lon_subsquare_code, d.lon_extended_square_digit, d.lon_extended_subsquare_code,
            d.lon_fine_square_digit};
}
AxisCodes lat_codes(const DecodedLocator& d) {
    return {d.lat_subsquare_code, d.lat_extended_square_digit, d.lat_extended_subsquare_code,
            d.lat_fine_square_digit};
}

// The offset of the centre of the finer cell of subsquare i that the
// characters 7 to 12 name, from the square's edge; a character that names no
// cell keeps the term. Worked out in extended precision and rounded once
// when it is stored.
void set_finer_offset(const DecodedLocator& d, int i, const AxisCodes& codes,
                      const FinerCells& cells, float& term) {
    const int j = digit_index(codes.extended_square_digit);
    const int l = names_extended_subsquare(d)
                      ? letter_index(codes.extended_subsquare_code, kLetterA, kSubsquareLetters)
                      : 0;
    const int m = names_fine_square(d) ? digit_index(codes.fine_square_digit) : 0;
    if (j < 0 || l < 0 || m < 0)
        return;
    // The cell named so far, and the distance of its edge from the subsquare's.
    long double cell = cells.subsquare_seconds / 10;
    long double within = cell * j;
    if (names_extended_subsquare(d)) {
        cell /= kSubsquareLetters;
        within += cell * l;
    }
    if (names_fine_square(d)) {
        cell /= 10;
        within += cell * m;
    }
    within += cell / 2;
    const long double seconds = cells.edge + cells.away * (cells.subsquare_seconds * i + within);
    term = static_cast<float>(seconds / 3600.0L);
}

// How one hemisphere step measures the centre of the cell: the offset of each
// subsquare letter, the finer cells, and half a square and half a field.
struct CentreOffsets {
    float (*subsquare)(int letter);
    FinerCells finer;
    float half_square, half_field;
};

constexpr CentreOffsets kWestCentre{west_offset, kWestFiner, 1, 10};
constexpr CentreOffsets kEastCentre{east_offset, kEastFiner, -1, -10};
constexpr CentreOffsets kSouthCentre{south_offset, kSouthFiner, -0.5f, -5};
constexpr CentreOffsets kNorthCentre{north_offset, kNorthFiner, 0.5f, 5};

// The offset of the centre: of the finer cell, or of the subsquare, or half a
// square, or half a field, as far as the locator goes. A code of no letter
// keeps the term.
void set_centre_offset(const DecodedLocator& d, const AxisCodes& codes,
                       const CentreOffsets& offsets, float& term) {
    if (!names_square(d)) {
        term = offsets.half_field;
        return;
    }
    if (!names_subsquare(d)) {
        term = offsets.half_square;
        return;
    }
    const int i = letter_index(codes.subsquare_code, kLetterA, kSubsquareLetters);
    if (i < 0)
        return;
    if (!names_extended_square(d)) {
        term = offsets.subsquare(i);
        return;
    }
    set_finer_offset(d, i, codes, offsets.finer, term);
}

// The square term, or none when the locator names only the field. A single
// operation on whole numbers rounds once, as the extended form would.
float square_term(const DecodedLocator& d, float exact) {
    return names_square(d) ? exact : 0.0f;
}

// The sum of a field edge, a whole number of degrees of square and an offset
// is exact in double precision, so it is rounded once, when it is stored.
float sum_of(float field, float square, float centre) {
    return static_cast<float>((static_cast<double>(field) + square) + centre);
}

// ---- The steps -----------------------------------------------------------------------

void west_longitude_step(const DecodedLocator& d, CentreTerms& t) {
    set_field_term(d.lon_field_code, kLetterA, 160, -20, t.west_field_deg);
    t.west_square_deg = square_term(d, 18.0f - 2.0f * d.lon_square_digit);
    set_centre_offset(d, lon_codes(d), kWestCentre, t.lon_subsquare_deg);
}

void east_longitude_step(const DecodedLocator& d, CentreTerms& t) {
    set_field_term(d.lon_field_code, kLetterJ, 0, -20, t.east_field_deg);
    t.east_square_deg = square_term(d, -2.0f * d.lon_square_digit);
    set_centre_offset(d, lon_codes(d), kEastCentre, t.lon_subsquare_deg);
}

void select_longitude(const DecodedLocator& d, CentreTerms& terms) {
    if (is_field_code(d.lon_field_code, kLetterA))
        west_longitude_step(d, terms);
    else if (is_field_code(d.lon_field_code, kLetterJ))
        east_longitude_step(d, terms);
}

void south_latitude_step(const DecodedLocator& d, CentreTerms& t) {
    set_field_term(d.lat_field_code, kLetterA, -80, 10, t.south_field_deg);
    t.south_square_deg = square_term(d, d.lat_square_digit - 9.0f);
    set_centre_offset(d, lat_codes(d), kSouthCentre, t.lat_subsquare_deg);
}

void north_latitude_step(const DecodedLocator& d, CentreTerms& t) {
    set_field_term(d.lat_field_code, kLetterJ, 0, 10, t.north_field_deg);
    t.north_square_deg = square_term(d, d.lat_square_digit);
    set_centre_offset(d, lat_codes(d), kNorthCentre, t.lat_subsquare_deg);
}

void select_latitude(const DecodedLocator& d, CentreTerms& terms) {
    if (is_field_code(d.lat_field_code, kLetterA))
        south_latitude_step(d, terms);
    else if (is_field_code(d.lat_field_code, kLetterJ))
        north_latitude_step(d, terms);
}

// Adds up the terms of each hemisphere and keeps the sums of the hemispheres
// the letters named; a code of no field letter keeps the value in place.
void combine_coordinates(const DecodedLocator& d, CentreTerms& t, LocatorCentre& centre) {
    t.south_latitude = sum_of(t.south_field_deg, t.south_square_deg, t.lat_subsquare_deg);
    t.north_latitude = sum_of(t.north_field_deg, t.north_square_deg, t.lat_subsquare_deg);
    t.east_longitude = sum_of(t.east_field_deg, t.east_square_deg, t.lon_subsquare_deg);
    t.west_longitude = sum_of(t.west_field_deg, t.west_square_deg, t.lon_subsquare_deg);
    if (is_field_code(d.lon_field_code, kLetterA))
        centre.longitude_deg = t.west_longitude;
    else if (is_field_code(d.lon_field_code, kLetterJ))
        centre.longitude_deg = t.east_longitude;
    if (is_field_code(d.lat_field_code, kLetterA))
        centre.latitude_deg = t.south_latitude;
    else if (is_field_code(d.lat_field_code, kLetterJ))
        centre.latitude_deg = t.north_latitude;
}

}  // namespace

LocatorFault check_locator(std::string_view text) {
    const std::size_t length = text.size();
    if (length != 2 && length != 4 && length != 6 && length != 8 && length != 10 && length != 12)
        return LocatorFault::length;
    const bool fits =
        is_letter_up_to(text[0], 'R') && is_letter_up_to(text[1], 'R') &&
        (length < 4 || (is_digit(text[2]) && is_digit(text[3]))) &&
        (length < 6 || (is_letter_up_to(text[4], 'X') && is_letter_up_to(text[5], 'X'))) &&
        (length < 8 || (is_digit(text[6]) && is_digit(text[7]))) &&
        (length < 10 || (is_letter_up_to(text[8], 'X') && is_letter_up_to(text[9], 'X'))) &&
        (length < 12 || (is_digit(text[10]) && is_digit(text[11])));
    return fits ? LocatorFault::none : LocatorFault::character;
}

void decode_locator(std::string_view text, DecodedLocator& d) {
    d.lon_field_code = letter_code_at(text, 0);
    d.lat_field_code = letter_code_at(text, 1);
    d.lon_square_digit = digit_value_at(text, 2);
    d.lat_square_digit = digit_value_at(text, 3);
    d.lon_subsquare_code = letter_code_at(text, 4);
    d.lat_subsquare_code = letter_code_at(text, 5);
    d.lon_extended_square_digit = digit_value_at(text, 6);
    d.lat_extended_square_digit = digit_value_at(text, 7);
    d.lon_extended_subsquare_code = letter_code_at(text, 8);
    d.lat_extended_subsquare_code = letter_code_at(text, 9);
    d.lon_fine_square_digit = digit_value_at(text, 10);
    d.lat_fine_square_digit = digit_value_at(text, 11);
    // Characters after the twelfth are never looked at.
    d.locator_length = static_cast<int>(text.size() < 12 ? text.size() : 12);
}

void compute_coordinates(const DecodedLocator& d, CentreTerms& terms, LocatorCentre& centre) {
    select_longitude(d, terms);
    select_latitude(d, terms);
    combine_coordinates(d, terms, centre);
}

DmsParts split_dms(float value) {
    // Halves go away from 0; a float times 3600 is exact in double, and so is
    // its fraction.
    const double seconds = std::fabs(static_cast<double>(value)) * 3600.0;
    const auto whole = static_cast<long long>(seconds);
    const long long total = whole + (seconds - static_cast<double>(whole) >= 0.5 ? 1 : 0);
    const float sign = std::signbit(value) ? -1.0f : 1.0f;
    return DmsParts{sign * static_cast<float>(total / 3600),
                    sign * static_cast<float>(total / 60 % 60),
                    sign * static_cast<float>(total % 60)};
}

}  // namespace wwl
