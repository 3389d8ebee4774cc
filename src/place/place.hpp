// The places the commands are given: a locator, or a position as ISO 6709
// writes it and as people paste it: decimal degrees signed + North and
// + East, or with a hemisphere letter (41.7292N 72.7083W), or degrees,
// minutes and seconds with a sign or a letter, apart by colons (41:43:45N),
// or marked as maps print them (41°43'45"N, 41° 43′ 45″ N), or by blanks
// (41 43.750N), the last of them with a fraction; LAT LON, LAT,LON or
// LAT, LON. The command line reads its queries by these, the GPS mode its
// target, the log scans their --from, the home station its value. Reads
// only the text it is given; no I/O, no allocation.
#pragma once

#include <string>
#include <string_view>

#include "grid/maidenhead.hpp"

namespace wwl {

// Why a place was refused: `text` quoted in the message, followed by
// `message`. A text that points nowhere (a default one) is not quoted; an
// empty text cut from an argument is quoted as "".
struct Refusal {
    std::string_view text;
    std::string_view message;
};

// What a reader returns on refusing: false, with `refusal` saying what of
// the input it refuses and why.
bool refuse(Refusal& refusal, std::string_view text, std::string_view message);

// Whether a word starts as a locator does, with a letter; whether it holds
// a comma, as a position LAT,LON does.
bool starts_with_letter(std::string_view word);
bool has_comma(std::string_view word);

enum class Axis { latitude, longitude };

// The powers of ten an angle's digits are divided by: with up to 15 digits
// the digits and the power are exact doubles, and their quotient is
// rounded once.
inline constexpr double kPowersOfTen[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// One angle of a position, in degrees (+ North, + East); blanks inside it
// are allowed between its parts and before its letter.
bool parse_angle(std::string_view text, Axis axis, double& degrees, Refusal& refusal);

struct Place {
    bool is_locator = false;
    std::string_view text;  // as given, for a locator or a position
    MaidenheadCell cell;    // a locator's cell
    // The position. A locator's centre is not worked out when it is read
    // (most answers do not show it): place_point() gives it.
    GeodeticPoint point;
};

// Where a place is: the position, or the centre of the locator's cell.
GeodeticPoint place_point(const Place& place);

// A locator of 2 to 12 characters, the whole of `word`.
bool parse_locator(std::string_view word, Place& place, Refusal& refusal);

// A position of one or more words apart by blanks or tabs, `text` with no
// blank at either end. Where the latitude ends: at the comma, or after its
// hemisphere letter N or S, or between the two words of LAT LON, or where a
// sign or a degree mark starts the longitude.
bool parse_position(std::string_view text, Place& place, Refusal& refusal);

// One place, the whole of `text` (blanks around it dropped): a locator when
// it starts with a word of two characters or more that starts with a
// letter (and has no comma after that letter), else a position of one or
// more words. The place a query line of one place reads.
bool read_place(std::string_view text, Place& place, Refusal& refusal);

// A refused place as a message tells it, after what names the value (the
// option): "\"FN3\" is not a locator: ..." when the refusal is of the whole
// `given`, else "\"41.5 x\": \"x\" is not a longitude: ...", each text as
// a message shows input.
std::string place_refusal_text(std::string_view given, const Refusal& refusal);

}  // namespace wwl
