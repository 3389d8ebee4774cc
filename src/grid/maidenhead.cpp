#include "grid/maidenhead.hpp"

#include <algorithm>
#include <cmath>

namespace wwl {

namespace {

constexpr std::int32_t kZeroTick = kGridTicks / 2;

// The count of each pair's character, and whether it is a letter.
constexpr int kPairCount[6] = {18, 10, 24, 10, 24, 10};
constexpr bool kPairIsLetter[6] = {true, false, true, false, true, false};
constexpr MaidenheadFault kPairFault[6] = {MaidenheadFault::field,
                                           MaidenheadFault::square,
                                           MaidenheadFault::subsquare,
                                           MaidenheadFault::extended_square,
                                           MaidenheadFault::extended_subsquare,
                                           MaidenheadFault::fine_square};

// The value of one locator character of a pair, or -1.
inline int character_value(char ch, int pair) {
    int value = -1;
    if (kPairIsLetter[pair]) {
        if (ch >= 'A' && ch <= 'Z')
            value = ch - 'A';
        else if (ch >= 'a' && ch <= 'z')
            value = ch - 'a';
    } else if (ch >= '0' && ch <= '9') {
        value = ch - '0';
    }
    return value < kPairCount[pair] ? value : -1;
}

char character_of(int value, int pair) {
    if (!kPairIsLetter[pair])
        return static_cast<char>('0' + value);
    return static_cast<char>((pair == 0 ? 'A' : 'a') + value);
}

// A point this close to an edge, in ticks (under 0.02 mm), is on it: an edge written in decimal or
// sexagesimal form (72:42:30W) comes out a rounding error off the edge, on either side.
constexpr double kOnEdge = 1e-5;

// The tick that holds `degrees`, kept on the grid.
// `degrees` is on the globe (the caller has made sure), so the ticks from 0
// fit a whole number: the floor is the truncation toward 0, less one where
// that went up. The same as std::floor, more cheaply than std::floor
// takes on a processor with no instruction of its own for it.
std::int32_t tick_of(double degrees, int ticks_per_degree) {
    const double from_zero = degrees * ticks_per_degree + kOnEdge;
    const auto truncated = static_cast<std::int32_t>(from_zero);
    const std::int32_t whole = truncated - (static_cast<double>(truncated) > from_zero ? 1 : 0);
    return std::clamp(whole + kZeroTick, std::int32_t{0}, kGridTicks - 1);
}

// `ticks` down to the edge of its cell of the pair. Each pair divides by
// its own constant, which costs a multiplication where a division by a
// size read at run time would wait for the divider.
std::int32_t cell_edge(std::int32_t ticks, int pair) {
    switch (pair) {
        case 0:
            return ticks - ticks % kPairTicks[0];
        case 1:
            return ticks - ticks % kPairTicks[1];
        case 2:
            return ticks - ticks % kPairTicks[2];
        case 3:
            return ticks - ticks % kPairTicks[3];
        case 4:
            return ticks - ticks % kPairTicks[4];
        default:
            return ticks - ticks % kPairTicks[5];
    }
}

SexagesimalAngle split_ticks(std::int32_t ticks_from_zero, int ticks_per_degree) {
    SexagesimalAngle angle;
    angle.negative = ticks_from_zero < 0;
    const std::int64_t ticks = angle.negative ? -std::int64_t{ticks_from_zero} : ticks_from_zero;
    // A degree is 360,000,000 hundred-thousandths of a second, a whole
    // number of them in every tick.
    const std::int64_t total_e5 = ticks * (360000000 / ticks_per_degree);
    angle.degrees = static_cast<int>(total_e5 / 360000000);
    angle.minutes = static_cast<int>(total_e5 % 360000000 / 6000000);
    angle.seconds_e5 = static_cast<std::int32_t>(total_e5 % 6000000);
    return angle;
}

}  // namespace

MaidenheadFault decode_maidenhead(std::string_view text, MaidenheadCell& cell) {
    const auto length = text.size();
    if (length < 2 || length > kMaxMaidenheadLength || length % 2 != 0)
        return MaidenheadFault::length;
    MaidenheadCell found{static_cast<int>(length), 0, 0, 0, 0};
    for (std::size_t pair = 0; pair < length / 2; ++pair) {
        const int lon = character_value(text[2 * pair], static_cast<int>(pair));
        const int lat = character_value(text[2 * pair + 1], static_cast<int>(pair));
        if (lon < 0 || lat < 0)
            return kPairFault[pair];
        found.west += lon * kPairTicks[pair];
        found.south += lat * kPairTicks[pair];
        found.width = found.height = kPairTicks[pair];
    }
    cell = found;
    return MaidenheadFault::none;
}

GeodeticPoint maidenhead_centre(const MaidenheadCell& cell) {
    const GridPoint centre = centre_ticks(cell);
    return GeodeticPoint{static_cast<double>(centre.latitude_ticks) / kLatitudeTicksPerDegree,
                         static_cast<double>(centre.longitude_ticks) / kLongitudeTicksPerDegree};
}

bool cell_of_point(const GeodeticPoint& point, int length, MaidenheadCell& cell) {
    if (length < 2 || length > kMaxMaidenheadLength || length % 2 != 0)
        return false;
    const double lat = point.latitude_deg;
    const double lon = point.longitude_deg;
    if (!(lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180))
        return false;  // NaN included
    const int pair = length / 2 - 1;
    const std::int32_t x = tick_of(lon, kLongitudeTicksPerDegree);
    const std::int32_t y = tick_of(lat, kLatitudeTicksPerDegree);
    cell = MaidenheadCell{length, cell_edge(x, pair), cell_edge(y, pair), kPairTicks[pair],
                          kPairTicks[pair]};
    return true;
}

void write_maidenhead(const MaidenheadCell& cell, char* out) {
    // Every pair in turn, each with its own constant divisor. The edges
    // are never negative, and taken as unsigned they divide more cheaply;
    // the cell is read once, as the characters written might be its bytes.
    auto x = static_cast<std::uint32_t>(cell.west);
    auto y = static_cast<std::uint32_t>(cell.south);
    const int length = cell.length;
#pragma GCC unroll 6
    for (int pair = 0; pair < kMaxMaidenheadLength / 2; ++pair) {
        if (2 * pair == length)
            break;
        const auto size = static_cast<std::uint32_t>(kPairTicks[pair]);
        out[2 * pair] = character_of(static_cast<int>(x / size), pair);
        out[2 * pair + 1] = character_of(static_cast<int>(y / size), pair);
        x %= size;
        y %= size;
    }
}

bool encode_maidenhead(const GeodeticPoint& point, int length, char* out) {
    MaidenheadCell cell;
    if (!cell_of_point(point, length, cell))
        return false;
    write_maidenhead(cell, out);
    return true;
}

CellBounds maidenhead_bounds(const MaidenheadCell& cell) {
    return CellBounds{
        static_cast<double>(cell.south - kZeroTick) / kLatitudeTicksPerDegree,
        static_cast<double>(cell.west - kZeroTick) / kLongitudeTicksPerDegree,
        static_cast<double>(cell.south + cell.height - kZeroTick) / kLatitudeTicksPerDegree,
        static_cast<double>(cell.west + cell.width - kZeroTick) / kLongitudeTicksPerDegree};
}

SexagesimalAngle centre_latitude_dms(const MaidenheadCell& cell) {
    return split_ticks(cell.south + cell.height / 2 - kZeroTick, kLatitudeTicksPerDegree);
}

SexagesimalAngle centre_longitude_dms(const MaidenheadCell& cell) {
    return split_ticks(cell.west + cell.width / 2 - kZeroTick, kLongitudeTicksPerDegree);
}

}  // namespace wwl
