// A typed position to its six locator characters: the split of each angle
// into whole degrees and the rest, the chains of tests of the letters and
// the single-precision steps of the digits. Values in, values out.
#pragma once

#include <string_view>

#include "grid/types.hpp"

namespace wwl {

inline constexpr double kSecondsPerDegree = 3600;
// The largest angle that makes sense on each axis, in seconds.
inline constexpr double kLatitudeLimit = 90 * kSecondsPerDegree;
inline constexpr double kLongitudeLimit = 180 * kSecondsPerDegree;

// A blank before every letter and one after the last: letter k starts at 2k
// (counted from 1).
inline constexpr std::string_view kSpacedAlphabet =
    " A B C D E F G H I J K L M N O P Q R S T U V W X Y Z ";
static_assert(kSpacedAlphabet.size() == 53);

// The number (1 to 26) of a capital letter, as the chains of tests name it.
constexpr int letter_number(char capital) {
    return capital - 'A' + 1;
}

// Letter k (1 to 26) followed by its blank: "A " for 1, "J " for 10.
constexpr std::string_view letter_at(int k) {
    return {kSpacedAlphabet.data() + 2 * k - 1, 2};
}

// What a chain of tests gives: the number of the letter its holding test
// assigns, or kNoLetter when none holds and the letter keeps its value.
inline constexpr int kNoLetter = 0;

// degrees x 3600 + minutes x 60 + seconds. A double holds it exactly for any
// input of practical size, which single precision does not.
double total_seconds(float degrees, float minutes, float seconds);

// An angle as whole degrees toward 0 and the seconds beyond them; both carry
// the angle's sign and |seconds| < 3600. The one exception is an angle of
// exactly the axis limit (the poles, the antimeridian): it is taken as the
// far edge of the last whole degree before the limit, 89 or 179 degrees and
// 3600 seconds, so that it falls in the outermost subsquare.
SplitAngle split_angle(float degrees, float minutes, float seconds, double limit);

// The two typed angles of a pass, split. Every computing step starts from
// this, so that none of them depends on what another one wrote.
SplitPosition split_typed_position(const TypedPosition& typed);

// The field letter (20 degrees of longitude by 10 of latitude) and the
// subsquare letter (5 minutes by 2.5) of an angle of `degrees` whole degrees
// and `seconds` beyond them, both with the angle's sign: a letter number, or
// kNoLetter when no test holds.
int lon_field_chain(double degrees, double seconds);
int lat_field_chain(double degrees, double seconds);
int lon_subsquare_chain(double degrees, double seconds);
int lat_subsquare_chain(double degrees, double seconds);

// The computing steps of one conversion pass. Each reads only the typed
// position and writes only its own two characters (and, for the square
// digits, their working storage), so their order does not matter. A
// character that no test assigns keeps what it held. The typed numbers are
// finite, as the entry accepts them.
void find_field_letters(const TypedPosition& typed, LocatorCharacters& locator);
// The two shared coordinates serve as working storage here: both are left
// holding |whole longitude degrees| / 20.
void find_square_digits(const TypedPosition& typed, LocatorCharacters& locator,
                        SharedCoordinates& working);
void find_subsquare_letters(const TypedPosition& typed, LocatorCharacters& locator);

// The three steps on one split of the position: the same characters and
// working values as running the three in turn.
void find_locator_characters(const TypedPosition& typed, LocatorCharacters& locator,
                             SharedCoordinates& working);

}  // namespace wwl
