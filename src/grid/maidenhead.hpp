// The Maidenhead grid for 2 to 12 characters, in double precision, for the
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

inline constexpr int kMaxMaidenheadLength = 12;

// Both axes are counted in the same whole ticks, half the finest cell:
// longitude in 1/57600 degree from 180 W, latitude in 1/115200 degree from
// 90 S, 20,736,000 ticks each way. Every cell edge and centre is a whole
// number of ticks, so a cell and its centre are exact.
inline constexpr std::int32_t kGridTicks = 20736000;
inline constexpr int kLongitudeTicksPerDegree = 57600;
inline constexpr int kLatitudeTicksPerDegree = 115200;

// The size of a cell of each pair, in ticks, the same for both axes:
// field, square, subsquare, extended square, extended subsquare, and the
// tenth of that which characters 11 and 12 give.
inline constexpr std::int32_t kPairTicks[6] = {1152000, 115200, 4800, 480, 20, 2};

struct MaidenheadCell {
    int length = 0;         // 2, 4, 6, 8, 10 or 12 characters
    std::int32_t west = 0;  // edges, in ticks
    std::int32_t south = 0;
    std::int32_t width = 0;  // size, in ticks
    std::int32_t height = 0;
};

enum class MaidenheadFault {
    none,
    length,              // not 2, 4, 6, 8, 10 or 12 characters
    field,               // characters 1-2: letters A to R
    square,              // characters 3-4: digits
    subsquare,           // characters 5-6: letters A to X
    extended_square,     // characters 7-8: digits
    extended_subsquare,  // characters 9-10: letters A to X
    fine_square,         // characters 11-12: digits
};

// Reads a locator of 2 to 12 characters, letters in either case.
MaidenheadFault decode_maidenhead(std::string_view text, MaidenheadCell& cell);

// The centre of a cell, counted in ticks from 0 degrees (+ North, + East):
// exact, so that it can be written in decimal without a rounding of its own.
struct GridPoint {
    std::int32_t latitude_ticks = 0;
    std::int32_t longitude_ticks = 0;
};
inline GridPoint centre_ticks(const MaidenheadCell& cell) {
    return GridPoint{cell.south + cell.height / 2 - kGridTicks / 2,
                     cell.west + cell.width / 2 - kGridTicks / 2};
}

// The centre of a cell.
GeodeticPoint maidenhead_centre(const MaidenheadCell& cell);

// The edges of a cell, in degrees (+ North, + East).
struct CellBounds {
    double south_deg = 0;
    double west_deg = 0;
    double north_deg = 0;
    double east_deg = 0;
};

CellBounds maidenhead_bounds(const MaidenheadCell& cell);

// The cell of `length` characters (2, 4, 6, 8, 10 or 12) that holds `point`:
// a point on an edge belongs to the cell east or north of it, and the
// 180th meridian and the poles to the last cells. Writes the characters
// (field and square in capitals, the letters after them in lower case) to
// `out`; false, writing nothing, for a point off the globe or a wrong length.
bool encode_maidenhead(const GeodeticPoint& point, int length, char* out);

// The two halves of encode_maidenhead(): the cell that holds `point` (false,
// leaving `cell` as it was, for a point off the globe or a wrong length),
// and the characters of a cell.
bool cell_of_point(const GeodeticPoint& point, int length, MaidenheadCell& cell);
void write_maidenhead(const MaidenheadCell& cell, char* out);

// An angle counted in ticks from 0, as whole degrees, minutes and
// hundred-thousandths of a second (exact for every cell centre: a
// latitude tick is 0.03125 seconds).
struct SexagesimalAngle {
    bool negative = false;
    int degrees = 0;
    int minutes = 0;
    std::int32_t seconds_e5 = 0;
};

SexagesimalAngle centre_latitude_dms(const MaidenheadCell& cell);
SexagesimalAngle centre_longitude_dms(const MaidenheadCell& cell);

}  // namespace wwl
