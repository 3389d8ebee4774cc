// The hemisphere steps and their sums. Each stored value is rounded once to
// single precision from the exact value of its expression on the stored
// values of its operands.
#include "grid/locator_to_centre.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace wwl {

namespace {

// ---- Decoding ----------------------------------------------------------------------

constexpr char capital_of(char ch) {
    return static_cast<char>(ch - (static_cast<unsigned char>(ch - 'a') < 26 ? 'a' - 'A' : 0));
}

constexpr bool is_letter_up_to(char ch, char last) {
    const char capital = capital_of(ch);
    return capital >= 'A' && capital <= last;
}

constexpr bool is_digit(char ch) {
    return ch >= '0' && ch <= '9';
}

// The first position (from 1) of the capital of character `index` (from 0)
// in the packed alphabet: 2k - 1 for the k-th letter, 2 for a blank, 0 for
// anything else; a missing character, the empty text, is found at once: 1.
constexpr float letter_code_at(std::string_view text, std::size_t index) {
    if (index >= text.size())
        return 1;
    const char capital = capital_of(text[index]);
    if (capital >= 'A' && capital <= 'Z')
        return static_cast<float>(2 * (capital - 'A') + 1);
    return capital == ' ' ? 2.0f : 0.0f;
}
static_assert(kPackedAlphabet[2 * ('J' - 'A')] == 'J' && kPackedAlphabet[1] == ' ');

// The number a single character reads as: 0 to 9 for a digit, else 0.
constexpr float digit_value_at(std::string_view text, std::size_t index) {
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
constexpr int letter_index(float code, int first_letter, int count) {
    const float first_code = static_cast<float>(2 * first_letter - 1);
    const float last_code = first_code + static_cast<float>(2 * (count - 1));
    if (!(code >= first_code && code <= last_code))
        return -1;
    const int steps = static_cast<int>(code - first_code);
    if (static_cast<float>(steps) != code - first_code || steps % 2 != 0)
        return -1;
    return steps / 2;
}

constexpr bool is_field_code(float code, int first_letter) {
    return letter_index(code, first_letter, kFieldLetters) >= 0;
}

constexpr bool names_square(const DecodedLocator& d) {
    return d.locator_length >= 4;
}
constexpr bool names_subsquare(const DecodedLocator& d) {
    return d.locator_length >= 6;
}
constexpr bool names_extended_square(const DecodedLocator& d) {
    return d.locator_length >= 8;
}
constexpr bool names_extended_subsquare(const DecodedLocator& d) {
    return d.locator_length >= 10;
}

// The field term: the field edge of the letter found, `edge` for the first
// letter of the run and `step` further for each next one.
constexpr void set_field_term(float code, int first_letter, float edge, float step, float& term) {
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
constexpr long double west_offset(int i) {
    return (3450 - 300 * (i % 12)) / 3600.0L + (i < 12 ? 1 : 0);
}
constexpr long double east_offset(int i) {
    return (-150 - 300 * (i % 12)) / 3600.0L - (i < 12 ? 0 : 1);
}
constexpr long double south_offset(int i) {
    return (-3525 + 150 * i) / 3600.0L;
}
constexpr long double north_offset(int i) {
    return (75 + 150 * i) / 3600.0L;
}

using OffsetTable = std::array<float, kSubsquareLetters>;

template <long double (*offset)(int)>
constexpr OffsetTable offset_table() {
    OffsetTable table{};
    for (int i = 0; i < kSubsquareLetters; ++i)
        table[static_cast<std::size_t>(i)] = static_cast<float>(offset(i));
    return table;
}

constexpr OffsetTable kWestOffsets = offset_table<west_offset>();
constexpr OffsetTable kEastOffsets = offset_table<east_offset>();
constexpr OffsetTable kSouthOffsets = offset_table<south_offset>();
constexpr OffsetTable kNorthOffsets = offset_table<north_offset>();

// The finer cells of characters 7 to 10 inside a subsquare: a tenth of it
// each way (digits 0 to 9 from the west and the south edge), and a 24th of
// that (letters A to X the same way). How one hemisphere step measures their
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
constexpr int digit_index(float value) {
    if (!(value >= 0 && value <= 9))
        return -1;
    const int digit = static_cast<int>(value);
    return static_cast<float>(digit) == value ? digit : -1;
}

// The offset of the centre of the finer cell of subsquare i that the
// characters 7 to 10 name, from the square's edge, or false when a
// character names no cell. Worked out in extended precision and rounded once
// when it is stored.
constexpr bool finer_offset(const DecodedLocator& d, int i, float digit, float code,
                            const FinerCells& cells, float& term) {
    const int j = digit_index(digit);
    const int l = names_extended_subsquare(d) ? letter_index(code, kLetterA, kSubsquareLetters) : 0;
    if (j < 0 || l < 0)
        return false;
    const long double tenth = cells.subsquare_seconds / 10;
    const long double within =
        names_extended_subsquare(d)
            ? tenth * j + tenth / kSubsquareLetters * l + tenth / (2 * kSubsquareLetters)
            : tenth * j + tenth / 2;
    const long double seconds = cells.edge + cells.away * (cells.subsquare_seconds * i + within);
    term = static_cast<float>(seconds / 3600.0L);
    return true;
}

// The characters of one axis that a hemisphere step reads for the centre.
struct AxisCodes {
    float subsquare_code, extended_square_digit, extended_subsquare_code;
};

// The offset of the centre: of the finer cell, or of the subsquare from the
// table of its letter, or half a square, or half a field, as far as the
// locator goes. A code of no letter or digit keeps the term.
constexpr void set_centre_offset(const DecodedLocator& d, const AxisCodes& codes,
                                 const OffsetTable& offsets, const FinerCells& finer,
                                 float half_square, float half_field, float& term) {
    if (!names_square(d)) {
        term = half_field;
        return;
    }
    if (!names_subsquare(d)) {
        term = half_square;
        return;
    }
    const int i = letter_index(codes.subsquare_code, kLetterA, kSubsquareLetters);
    if (i < 0)
        return;
    if (!names_extended_square(d)) {
        term = offsets[static_cast<std::size_t>(i)];
        return;
    }
    finer_offset(d, i, codes.extended_square_digit, codes.extended_subsquare_code, finer, term);
}

constexpr AxisCodes lon_codes(const DecodedLocator& d) {
    return {d.lon_subsquare_code, d.lon_extended_square_digit, d.lon_extended_subsquare_code};
}
constexpr AxisCodes lat_codes(const DecodedLocator& d) {
    return {d.lat_subsquare_code, d.lat_extended_square_digit, d.lat_extended_subsquare_code};
}

// The square term, or none when the locator names only the field. A single
// operation on whole numbers rounds once, as the extended form would.
constexpr float square_term(const DecodedLocator& d, float exact) {
    return names_square(d) ? exact : 0.0f;
}

// The sum of a field edge, a whole number of degrees of square and an offset
// is exact in double precision, so it is rounded once, when it is stored.
constexpr float sum_of(float field, float square, float centre) {
    return static_cast<float>((static_cast<double>(field) + square) + centre);
}

// ---- The conversion ------------------------------------------------------------------

constexpr bool is_locator(std::string_view text) {
    const std::size_t length = text.size();
    if (length != 2 && length != 4 && length != 6 && length != 8 && length != 10)
        return false;
    if (!is_letter_up_to(text[0], 'R') || !is_letter_up_to(text[1], 'R'))
        return false;
    if (length >= 4 && (!is_digit(text[2]) || !is_digit(text[3])))
        return false;
    if (length >= 6 && (!is_letter_up_to(text[4], 'X') || !is_letter_up_to(text[5], 'X')))
        return false;
    if (length >= 8 && (!is_digit(text[6]) || !is_digit(text[7])))
        return false;
    if (length >= 10 && (!is_letter_up_to(text[8], 'X') || !is_letter_up_to(text[9], 'X')))
        return false;
    return true;
}

constexpr void decode_locator_of(std::string_view text, DecodedLocator& d) {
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
    // Characters after the tenth are never looked at.
    d.locator_length = static_cast<int>(text.size() < 10 ? text.size() : 10);
}

constexpr void west_longitude_step_of(const DecodedLocator& d, CentreTerms& t) {
    set_field_term(d.lon_field_code, kLetterA, 160, -20, t.west_field_deg);
    t.west_square_deg = square_term(d, 18.0f - 2.0f * d.lon_square_digit);
    set_centre_offset(d, lon_codes(d), kWestOffsets, kWestFiner, 1, 10, t.lon_subsquare_deg);
}

constexpr void east_longitude_step_of(const DecodedLocator& d, CentreTerms& t) {
    set_field_term(d.lon_field_code, kLetterJ, 0, -20, t.east_field_deg);
    t.east_square_deg = square_term(d, -2.0f * d.lon_square_digit);
    set_centre_offset(d, lon_codes(d), kEastOffsets, kEastFiner, -1, -10, t.lon_subsquare_deg);
}

constexpr void select_longitude_of(const DecodedLocator& d, CentreTerms& terms) {
    if (is_field_code(d.lon_field_code, kLetterA))
        west_longitude_step_of(d, terms);
    else if (is_field_code(d.lon_field_code, kLetterJ))
        east_longitude_step_of(d, terms);
}

constexpr void south_latitude_step_of(const DecodedLocator& d, CentreTerms& t) {
    set_field_term(d.lat_field_code, kLetterA, -80, 10, t.south_field_deg);
    t.south_square_deg = square_term(d, d.lat_square_digit - 9.0f);
    set_centre_offset(d, lat_codes(d), kSouthOffsets, kSouthFiner, -0.5f, -5, t.lat_subsquare_deg);
}

constexpr void north_latitude_step_of(const DecodedLocator& d, CentreTerms& t) {
    set_field_term(d.lat_field_code, kLetterJ, 0, 10, t.north_field_deg);
    t.north_square_deg = square_term(d, d.lat_square_digit);
    set_centre_offset(d, lat_codes(d), kNorthOffsets, kNorthFiner, 0.5f, 5, t.lat_subsquare_deg);
}

constexpr void select_latitude_of(const DecodedLocator& d, CentreTerms& terms) {
    if (is_field_code(d.lat_field_code, kLetterA))
        south_latitude_step_of(d, terms);
    else if (is_field_code(d.lat_field_code, kLetterJ))
        north_latitude_step_of(d, terms);
}

constexpr void combine_coordinates_of(const DecodedLocator& d, CentreTerms& t,
                                      SharedCoordinates& centre) {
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

constexpr void compute_coordinates_of(const DecodedLocator& d, CentreTerms& terms,
                                      SharedCoordinates& centre) {
    select_longitude_of(d, terms);
    select_latitude_of(d, terms);
    combine_coordinates_of(d, terms, centre);
}

// The tables are built from centres, never 0; a value at run time keeps the
// sign of its zero.
constexpr bool has_minus_sign(float value) {
    if (std::is_constant_evaluated())
        return value < 0;
    return std::signbit(value);
}

constexpr DmsParts split_dms_of(float value) {
    // Halves go away from 0; a float times 3600 is exact in double, and so is
    // its fraction.
    const double seconds = (value < 0 ? -static_cast<double>(value) : value) * 3600.0;
    const auto whole = static_cast<long long>(seconds);
    const long long total = whole + (seconds - static_cast<double>(whole) >= 0.5 ? 1 : 0);
    const float sign = has_minus_sign(value) ? -1.0f : 1.0f;
    return DmsParts{sign * static_cast<float>(total / 3600),
                    sign * static_cast<float>(total / 60 % 60),
                    sign * static_cast<float>(total % 60)};
}

// ---- The centres of the subsquares ----------------------------------------------------

// The centre of every subsquare of one axis and what the result shows of it,
// worked out by the steps above when the program is built: a six-character
// locator then needs only its letters and digits as indexes.
struct AxisCentre {
    float centre = 0;
    DmsParts dms;
};

constexpr int kFields = 18;
constexpr int kDigits = 10;
constexpr std::size_t kSubsquaresOfAxis = kFields * kDigits * kSubsquareLetters;
using AxisCentres = std::array<AxisCentre, kSubsquaresOfAxis>;

constexpr std::size_t subsquare_index(int field, int digit, int subsquare) {
    return static_cast<std::size_t>((field * kDigits + digit) * kSubsquareLetters + subsquare);
}

constexpr float code_of_letter(int index) {
    return static_cast<float>(2 * index + 1);
}

// Latitude and longitude run through the same locators, each with the other
// axis at its first letter and digit.
constexpr AxisCentres axis_centres(bool latitude) {
    AxisCentres table{};
    for (int field = 0; field < kFields; ++field)
        for (int digit = 0; digit < kDigits; ++digit)
            for (int subsquare = 0; subsquare < kSubsquareLetters; ++subsquare) {
                DecodedLocator d;
                d.lon_field_code = d.lat_field_code = code_of_letter(0);
                d.lon_subsquare_code = d.lat_subsquare_code = code_of_letter(0);
                (latitude ? d.lat_field_code : d.lon_field_code) = code_of_letter(field);
                (latitude ? d.lat_square_digit : d.lon_square_digit) = static_cast<float>(digit);
                (latitude ? d.lat_subsquare_code : d.lon_subsquare_code) =
                    code_of_letter(subsquare);
                d.locator_length = 6;
                CentreTerms terms;
                SharedCoordinates centre;
                compute_coordinates_of(d, terms, centre);
                AxisCentre& c = table[subsquare_index(field, digit, subsquare)];
                c.centre = latitude ? centre.latitude_deg : centre.longitude_deg;
                c.dms = split_dms_of(c.centre);
            }
    return table;
}

constexpr AxisCentres kLonCentres = axis_centres(false);
constexpr AxisCentres kLatCentres = axis_centres(true);

// Any locator but one of six characters: the steps themselves.
[[gnu::noinline]] std::optional<std::string_view> centre_by_steps(std::string_view text,
                                                                  LocatorCentre& result) {
    if (!is_locator(text))
        return kLocatorInvalid;
    decode_locator_of(text, result.decoded);
    CentreTerms terms;
    compute_coordinates_of(result.decoded, terms, result.centre);
    result.latitude_dms = split_dms_of(result.centre.latitude_deg);
    result.longitude_dms = split_dms_of(result.centre.longitude_deg);
    return std::nullopt;
}

}  // namespace

std::optional<std::string_view> check_locator(std::string_view text) {
    return is_locator(text) ? std::nullopt : std::optional(kLocatorInvalid);
}

void decode_locator(std::string_view text, DecodedLocator& d) {
    decode_locator_of(text, d);
}

void select_longitude(const DecodedLocator& d, CentreTerms& terms) {
    select_longitude_of(d, terms);
}

void west_longitude_step(const DecodedLocator& d, CentreTerms& terms) {
    west_longitude_step_of(d, terms);
}

void east_longitude_step(const DecodedLocator& d, CentreTerms& terms) {
    east_longitude_step_of(d, terms);
}

void select_latitude(const DecodedLocator& d, CentreTerms& terms) {
    select_latitude_of(d, terms);
}

void south_latitude_step(const DecodedLocator& d, CentreTerms& terms) {
    south_latitude_step_of(d, terms);
}

void north_latitude_step(const DecodedLocator& d, CentreTerms& terms) {
    north_latitude_step_of(d, terms);
}

void combine_coordinates(const DecodedLocator& d, CentreTerms& terms, SharedCoordinates& centre) {
    combine_coordinates_of(d, terms, centre);
}

void compute_coordinates(const DecodedLocator& d, CentreTerms& terms, SharedCoordinates& centre) {
    compute_coordinates_of(d, terms, centre);
}

DmsParts split_dms(float value) {
    return split_dms_of(value);
}

std::optional<std::string_view> centre_of_locator(std::string_view text, LocatorCentre& result) {
    if (text.size() == 6) {
        // The place of each character from A or from 0, as an unsigned
        // number: a character out of its range is a large one.
        const unsigned lon_field = static_cast<unsigned>(capital_of(text[0]) - 'A');
        const unsigned lat_field = static_cast<unsigned>(capital_of(text[1]) - 'A');
        const unsigned lon_digit = static_cast<unsigned>(text[2] - '0');
        const unsigned lat_digit = static_cast<unsigned>(text[3] - '0');
        const unsigned lon_subsquare = static_cast<unsigned>(capital_of(text[4]) - 'A');
        const unsigned lat_subsquare = static_cast<unsigned>(capital_of(text[5]) - 'A');
        const bool valid = (lon_field < kFields) & (lat_field < kFields) & (lon_digit < kDigits) &
                           (lat_digit < kDigits) & (lon_subsquare < kSubsquareLetters) &
                           (lat_subsquare < kSubsquareLetters);
        if (!valid)
            return kLocatorInvalid;
        DecodedLocator& d = result.decoded;
        d.lon_field_code = code_of_letter(static_cast<int>(lon_field));
        d.lat_field_code = code_of_letter(static_cast<int>(lat_field));
        d.lon_square_digit = static_cast<float>(lon_digit);
        d.lat_square_digit = static_cast<float>(lat_digit);
        d.lon_subsquare_code = code_of_letter(static_cast<int>(lon_subsquare));
        d.lat_subsquare_code = code_of_letter(static_cast<int>(lat_subsquare));
        d.lon_extended_square_digit = d.lat_extended_square_digit = 0;
        d.lon_extended_subsquare_code = d.lat_extended_subsquare_code = code_of_letter(0);
        d.locator_length = 6;
        const AxisCentre& lon =
            kLonCentres[subsquare_index(static_cast<int>(lon_field), static_cast<int>(lon_digit),
                                        static_cast<int>(lon_subsquare))];
        const AxisCentre& lat =
            kLatCentres[subsquare_index(static_cast<int>(lat_field), static_cast<int>(lat_digit),
                                        static_cast<int>(lat_subsquare))];
        result.centre = {lon.centre, lat.centre};
        result.longitude_dms = lon.dms;
        result.latitude_dms = lat.dms;
        return std::nullopt;
    }
    return centre_by_steps(text, result);
}

}  // namespace wwl
