// `adif --grids --svg`: the squares of a log on a map, as SVG. A plate
// carrée, where every square is a rectangle, zoomed to the squares given:
// each filled by its state, with a legend of the counts, the fields' letters,
// the square and field lines, and the land and the borders between countries
// (world_map.hpp). The page is an A4 sheet across, its texts sized to read
// on it and on a phone.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "grid/maidenhead.hpp"
#include "logs/adif_grids.hpp"

namespace wwl {

// How the map fills a square: worked (not confirmed), confirmed, or still
// needed for an award.
enum class MapFill : std::uint8_t { worked, confirmed, needed };

// The fills, as 0xRRGGBB, by MapFill.
inline constexpr std::uint32_t kMapFills[] = {0xf2b134, 0x1f8a45, 0xe9b3cf};

struct MapSquare {
    int square = 0;  // square_index()
    MapFill fill = MapFill::worked;
};

// The page, in the SVG's own units (its viewBox): 297 x 210 mm, 4 a mm.
inline constexpr double kMapPageWidth = 1188;
inline constexpr double kMapPageHeight = 840;

// What the map shows, and where on the page.
struct MapView {
    double west_deg = -180;
    double east_deg = 180;
    double south_deg = -90;
    double north_deg = 90;
    double left = 0;   // the page's x of west_deg
    double top = 0;    // and its y of north_deg
    double scale = 1;  // page units a degree, both ways
};

// The view of `squares`: the whole fields they lie in and a square beyond,
// widened to the frame's shape, the whole world at most; the whole world
// for none.
MapView map_view(std::span<const MapSquare> squares);

struct MapPoint {
    double x = 0;
    double y = 0;
};

// Where `point` is on the page.
MapPoint map_point(const MapView& view, const GeodeticPoint& point);

// The squares of the counts: of every band of them together, each in the
// best state it has on one; then each of `needed` (indices) not worked,
// as needed.
std::vector<MapSquare> map_squares(const GridTotals& totals, std::span<const int> needed);

// The map of `squares` as an SVG document; `band` as its title names it
// (empty: all bands).
std::string grids_svg(std::span<const MapSquare> squares, std::string_view band);

}  // namespace wwl
