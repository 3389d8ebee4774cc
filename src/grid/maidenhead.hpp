// The Maidenhead grid for 2 to 10 characters, in double precision, for the
// command line: positions as ISO 6709 writes them (latitude + North,
// longitude + East). Values in, values out: no I/O, no allocation.
#pragma once

#include <cstdint>
#include <string_view>

namespace wwl {

struct GeodeticPoint {
    double latitude_deg = 0;   // + North
    double longitude_deg = 0;  // + East
};

inline constexpr int kMaxMaidenheadLength = 10;

// Both axes are counted in the same whole steps, half the finest cell:
// longitude in 1/5760 degree from 180 W, latitude in 1/11520 degree from
// 90 S, 2,073,600 steps each way. Every cell edge and centre is a whole
// number of steps, so a cell and its centre are exact.
inline constexpr std::int32_t kGridSteps = 2073600;
inline constexpr int kLongitudeStepsPerDegree = 5760;
inline constexpr int kLatitudeStepsPerDegree = 11520;

// The size of a cell of each pair, in steps, the same for both axes:
// field, square, subsquare, extended square, extended subsquare.
inline constexpr std::int32_t kPairSteps[5] = {115200, 11520, 480, 48, 2};

struct MaidenheadCell {
    int length = 0;         // 2, 4, 6, 8 or 10 characters
    std::int32_t west = 0;  // edges, in steps
    std::int32_t south = 0;
    std::int32_t width = 0;  // size, in steps
    std::int32_t height = 0;
};

enum class MaidenheadFault {
    none,
    length,              // not 2, 4, 6, 8 or 10 characters
    field,               // characters 1-2: letters A to R
    square,              // characters 3-4: digits
    subsquare,           // characters 5-6: letters A to X
    extended_square,     // characters 7-8: digits
    extended_subsquare,  // characters 9-10: letters A to X
};

// Reads a locator of 2 to 10 characters, letters in either case.
MaidenheadFault decode_maidenhead(std::string_view text, MaidenheadCell& cell);

// The centre of a cell.
GeodeticPoint maidenhead_centre(const MaidenheadCell& cell);

// The cell of `length` characters (2, 4, 6, 8 or 10) that holds `point`:
// a point on an edge belongs to the cell east or north of it, and the
// 180th meridian and the poles to the last cells. Writes the characters
// (field and square in capitals, the letters after them in lower case) to
// `out`; false, writing nothing, for a point off the globe or a wrong length.
bool encode_maidenhead(const GeodeticPoint& point, int length, char* out);

// An angle counted in steps from 0, as whole degrees, minutes and
// ten-thousandths of a second (exact for every cell centre).
struct SexagesimalAngle {
    bool negative = false;
    int degrees = 0;
    int minutes = 0;
    std::int32_t seconds_e4 = 0;
};

SexagesimalAngle centre_latitude_dms(const MaidenheadCell& cell);
SexagesimalAngle centre_longitude_dms(const MaidenheadCell& cell);

}  // namespace wwl
