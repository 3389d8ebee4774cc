#include "logs/grids_svg.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "logs/grids_texts.hpp"
#include "logs/log_words.hpp"
#include "logs/world_map.hpp"
#include "text/message_text.hpp"

namespace wwl {

namespace {

// The page: the title above the frame, the legend below it.
constexpr double kMargin = 16;
constexpr double kFrameLeft = kMargin;
constexpr double kFrameTop = 60;
constexpr double kFrameWidth = kMapPageWidth - 2 * kMargin;
constexpr double kFrameHeight = 712;
constexpr double kTitleBaseline = 44;
constexpr double kLegendTop = kFrameTop + kFrameHeight + 18;

// Text sizes in page units (4 a mm): 7 mm for the title, 5 mm for the
// legend, which a phone across shows some 13 pixels high; the fields'
// letters from 5 to 14 mm, as the fields are large.
constexpr double kTitleSize = 28;
constexpr double kLegendSize = 20;
constexpr double kSourceSize = 15;
constexpr double kLeastLabelSize = 20;
constexpr double kMostLabelSize = 56;

// Square lines only where a square is this wide at least.
constexpr double kLeastSquareWidth = 8;

constexpr const char* kFont = "DejaVu Sans, Arial, Helvetica, sans-serif";
constexpr const char* kSea = "#dcebf5";
constexpr const char* kLand = "#f6f3ea";
constexpr const char* kCoast = "#5f7384";
constexpr const char* kBorder = "#98a2ab";
constexpr const char* kSquareLine = "#b9c3cc";
constexpr const char* kFieldLine = "#4b5660";
constexpr const char* kFieldLetters = "#a3aeb8";
constexpr const char* kInk = "#1e262d";

// The frame in page units.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
};

Box frame_of(const MapView& view) {
    return {view.left, view.top, view.left + (view.east_deg - view.west_deg) * view.scale,
            view.top + (view.north_deg - view.south_deg) * view.scale};
}

// ---- Writing ---------------------------------------------------------------------

// A number of page units, to a tenth.
void put_tenths(std::string& to, std::int64_t tenths) {
    if (tenths < 0) {
        to += '-';
        tenths = -tenths;
    }
    append_number(to, tenths / 10);
    if (tenths % 10 != 0) {
        to += '.';
        to += static_cast<char>('0' + tenths % 10);
    }
}

std::int64_t tenths_of(double units) {
    return std::llround(units * 10);
}

void put_number(std::string& to, double units) {
    put_tenths(to, tenths_of(units));
}

void put_colour(std::string& to, std::uint32_t rgb) {
    constexpr char kDigits[] = "0123456789abcdef";
    to += '#';
    for (int shift = 20; shift >= 0; shift -= 4) to += kDigits[(rgb >> shift) & 0xf];
}

// `text` as XML character data.
void put_text(std::string& to, std::string_view text) {
    for (const char c : text) {
        if (c == '&')
            to += "&amp;";
        else if (c == '<')
            to += "&lt;";
        else if (c == '>')
            to += "&gt;";
        else
            to += c;
    }
}

// ` name="value"`, the value a number of units or a text of no markup.
void put_attribute(std::string& to, std::string_view name, double units) {
    to += ' ';
    to += name;
    to += "=\"";
    put_number(to, units);
    to += '"';
}

void put_attribute(std::string& to, std::string_view name, std::string_view text) {
    to += ' ';
    to += name;
    to += "=\"";
    to += text;
    to += '"';
}

void put_rect(std::string& to, double x, double y, double width, double height,
              std::string_view attributes) {
    to += "<rect";
    put_attribute(to, "x", x);
    put_attribute(to, "y", y);
    put_attribute(to, "width", width);
    put_attribute(to, "height", height);
    to += attributes;
    to += "/>\n";
}

// A text at x, y (its baseline).
void put_text_at(std::string& to, double x, double y, std::string_view text,
                 std::string_view attributes) {
    to += "<text";
    put_attribute(to, "x", x);
    put_attribute(to, "y", y);
    to += attributes;
    to += '>';
    put_text(to, text);
    to += "</text>\n";
}

// A path's data, each point after the first a step from the one before
// (the path's own "l"), to a tenth of a unit.
class PathData {
  public:
    explicit PathData(std::string& to) : to_(to) {}

    void move(MapPoint p) {
        x_ = tenths_of(p.x);
        y_ = tenths_of(p.y);
        to_ += 'M';
        put_tenths(to_, x_);
        to_ += ' ';
        put_tenths(to_, y_);
        drawing_ = false;
    }

    void line(MapPoint p) {
        const std::int64_t x = tenths_of(p.x), y = tenths_of(p.y);
        to_ += drawing_ ? ' ' : 'l';
        put_tenths(to_, x - x_);
        to_ += ' ';
        put_tenths(to_, y - y_);
        x_ = x;
        y_ = y;
        drawing_ = true;
    }

    void close() { to_ += 'z'; }

  private:
    std::string& to_;
    std::int64_t x_ = 0, y_ = 0;
    bool drawing_ = false;
};

// ---- Clipping to the frame ------------------------------------------------------

// The part of the segment a-b inside `box` (Liang and Barsky's clipping):
// false when none is.
bool clip_segment(const Box& box, MapPoint& a, MapPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    double from = 0, to = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
        if (from > to)
            return false;
    }
    const MapPoint start{a.x + from * dx, a.y + from * dy};
    b = {a.x + to * dx, a.y + to * dy};
    a = start;
    return true;
}

// A ring clipped to one edge of `box` (Sutherland and Hodgman's clipping).
enum class Edge { left, right, top, bottom };

bool inside(const Box& box, Edge edge, MapPoint p) {
    switch (edge) {
        case Edge::left:
            return p.x >= box.left;
        case Edge::right:
            return p.x <= box.right;
        case Edge::top:
            return p.y >= box.top;
        case Edge::bottom:
            return p.y <= box.bottom;
    }
    return true;
}

MapPoint crossing(const Box& box, Edge edge, MapPoint a, MapPoint b) {
    if (edge == Edge::left || edge == Edge::right) {
        const double x = edge == Edge::left ? box.left : box.right;
        return {x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
    }
    const double y = edge == Edge::top ? box.top : box.bottom;
    return {a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
}

void clip_ring(const Box& box, std::vector<MapPoint>& ring, std::vector<MapPoint>& spare) {
    for (const Edge edge : {Edge::left, Edge::right, Edge::top, Edge::bottom}) {
        spare.clear();
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const MapPoint a = ring[i == 0 ? ring.size() - 1 : i - 1], b = ring[i];
            const bool a_in = inside(box, edge, a), b_in = inside(box, edge, b);
            if (a_in != b_in)
                spare.push_back(crossing(box, edge, a, b));
            if (b_in)
                spare.push_back(b);
        }
        ring.swap(spare);
    }
}

// ---- The layers -------------------------------------------------------------------

// Whether the path's points come near the box shown at all.
bool overlaps(const MapView& view, const std::vector<GeodeticPoint>& points) {
    double west = 180, east = -180, south = 90, north = -90;
    for (const GeodeticPoint& p : points) {
        west = std::min(west, p.longitude_deg);
        east = std::max(east, p.longitude_deg);
        south = std::min(south, p.latitude_deg);
        north = std::max(north, p.latitude_deg);
    }
    return west <= view.east_deg && east >= view.west_deg && south <= view.north_deg &&
           north >= view.south_deg;
}

// The land filled, its rings clipped to the frame.
void put_land(std::string& svg, const MapView& view) {
    const Box box = frame_of(view);
    svg += "<path";
    put_attribute(svg, "fill", kLand);
    svg += " d=\"";
    PathData d(svg);
    std::vector<GeodeticPoint> points;
    std::vector<MapPoint> ring, spare;
    for (const WorldPath& path : world_land_rings()) {
        world_path_points(path, points);
        if (!overlaps(view, points))
            continue;
        ring.clear();
        for (const GeodeticPoint& p : points) ring.push_back(map_point(view, p));
        clip_ring(box, ring, spare);
        if (ring.size() < 3)
            continue;
        d.move(ring[0]);
        for (std::size_t i = 1; i < ring.size(); ++i) d.line(ring[i]);
        d.close();
    }
    svg += "\"/>\n";
}

// A segment that runs along the world's edge, the antimeridian or the pole
// where a ring is cut: no coast.
bool on_world_edge(const GeodeticPoint& a, const GeodeticPoint& b) {
    return (std::abs(a.longitude_deg) == 180 && a.longitude_deg == b.longitude_deg) ||
           (a.latitude_deg == -90 && b.latitude_deg == -90);
}

// Lines (the coasts, each ring closed; or the borders), clipped to the frame.
void put_lines(std::string& svg, const MapView& view, std::span<const WorldPath> paths, bool rings,
               std::string_view attributes) {
    const Box box = frame_of(view);
    svg += "<path fill=\"none\"";
    svg += attributes;
    svg += " d=\"";
    PathData d(svg);
    std::vector<GeodeticPoint> points;
    for (const WorldPath& path : paths) {
        world_path_points(path, points);
        if (!overlaps(view, points))
            continue;
        if (rings)
            points.push_back(points.front());
        // Whether the last segment drawn ends where this one starts.
        bool joined = false;
        for (std::size_t i = 1; i < points.size(); ++i) {
            MapPoint a = map_point(view, points[i - 1]), b = map_point(view, points[i]);
            const MapPoint end = b;
            if (on_world_edge(points[i - 1], points[i]) || !clip_segment(box, a, b)) {
                joined = false;
                continue;
            }
            if (!joined)
                d.move(a);
            d.line(b);
            joined = b.x == end.x && b.y == end.y;
        }
    }
    svg += "\"/>\n";
}

// Lines along the meridians every `lon_step` degrees and the parallels
// every `lat_step`, across the frame.
void put_graticule(std::string& svg, const MapView& view, double lon_step, double lat_step,
                   std::string_view attributes) {
    const Box box = frame_of(view);
    svg += "<path fill=\"none\"";
    svg += attributes;
    svg += " d=\"";
    for (double lon = std::ceil((view.west_deg + 180) / lon_step) * lon_step - 180;
         lon <= view.east_deg; lon += lon_step) {
        svg += 'M';
        put_number(svg, map_point(view, {0, lon}).x);
        svg += ' ';
        put_number(svg, box.top);
        svg += 'V';
        put_number(svg, box.bottom);
    }
    for (double lat = std::ceil((view.south_deg + 90) / lat_step) * lat_step - 90;
         lat <= view.north_deg; lat += lat_step) {
        svg += 'M';
        put_number(svg, box.left);
        svg += ' ';
        put_number(svg, map_point(view, {lat, 0}).y);
        svg += 'H';
        put_number(svg, box.right);
    }
    svg += "\"/>\n";
}

std::string stroke(const char* colour, double width) {
    std::string attributes;
    put_attribute(attributes, "stroke", colour);
    put_attribute(attributes, "stroke-width", width);
    return attributes;
}

// Whether a square of `squares` (by index, true for each given) lies under
// any part of the box, in degrees.
bool covers_square(const std::vector<bool>& squares, double west, double east, double south,
                   double north) {
    // The squares of the globe counted from 180 W and 90 S, 180 each way.
    const auto column = [](double lon) { return std::clamp(int((lon + 180) / 2), 0, 179); };
    const auto row = [](double lat) { return std::clamp(int(lat + 90), 0, 179); };
    for (int x = column(west); x <= column(east); ++x)
        for (int y = row(south); y <= row(north); ++y)
            if (squares[static_cast<std::size_t>(((x / 10 * 18 + y / 10) * 10 + x % 10) * 10 +
                                                 y % 10)])
                return true;
    return false;
}

// The two letters of each field shown: at its centre, or else at the
// middle of a quarter of it, the first place where they stand whole in the
// frame and on no square given; on one all the same where none is free (the
// squares are drawn over them).
void put_field_letters(std::string& svg, const MapView& view, std::span<const MapSquare> given) {
    std::vector<bool> squares(kSquareCount);
    for (const MapSquare& square : given) squares[static_cast<std::size_t>(square.square)] = true;
    const double size = std::clamp(10 * view.scale * 0.3, kLeastLabelSize, kMostLabelSize);
    // Two bold capitals: some 1.5 of the size wide, 0.75 high, in degrees.
    const double half_width = size * 0.75 / view.scale, half_height = size * 0.38 / view.scale;
    constexpr double kPlaces[][2] = {{0, 0}, {-5, 2.5}, {5, 2.5}, {-5, -2.5}, {5, -2.5}};
    svg += "<g";
    put_attribute(svg, "fill", kFieldLetters);
    put_attribute(svg, "font-size", size);
    svg += " font-weight=\"bold\" text-anchor=\"middle\">\n";
    for (int lon = 0; lon < 18; ++lon)
        for (int lat = 0; lat < 18; ++lat) {
            bool placed = false;
            GeodeticPoint at;
            for (const auto& place : kPlaces) {
                const GeodeticPoint p{lat * 10.0 - 85 + place[1], lon * 20.0 - 170 + place[0]};
                const double west = p.longitude_deg - half_width,
                             east = p.longitude_deg + half_width,
                             south = p.latitude_deg - half_height,
                             north = p.latitude_deg + half_height;
                if (west < view.west_deg || east > view.east_deg || south < view.south_deg ||
                    north > view.north_deg)
                    continue;
                if (!placed)
                    at = p;
                placed = true;
                if (!covers_square(squares, west, east, south, north)) {
                    at = p;
                    break;
                }
            }
            if (!placed)
                continue;
            const MapPoint middle = map_point(view, at);
            const char letters[] = {static_cast<char>('A' + lon), static_cast<char>('A' + lat)};
            // The capitals' middle on it.
            put_text_at(svg, middle.x, middle.y + size * 0.36, std::string_view(letters, 2), "");
        }
    svg += "</g>\n";
}

// The squares, a group a fill.
void put_squares(std::string& svg, const MapView& view, std::span<const MapSquare> squares) {
    for (const MapFill fill : {MapFill::worked, MapFill::confirmed, MapFill::needed}) {
        svg += "<g fill=\"";
        put_colour(svg, kMapFills[static_cast<int>(fill)]);
        svg += "\">\n";
        for (const MapSquare& square : squares) {
            if (square.fill != fill)
                continue;
            const CellBounds c = square_bounds(square.square);
            const MapPoint nw = map_point(view, {c.north_deg, c.west_deg});
            const MapPoint se = map_point(view, {c.south_deg, c.east_deg});
            put_rect(svg, nw.x, nw.y, se.x - nw.x, se.y - nw.y, "");
        }
        svg += "</g>\n";
    }
}

std::string count(std::int64_t n) {
    std::string text;
    append_number(text, n);
    return text;
}

// Each fill's swatch and its count, in a row below the frame (the needed
// squares' only when there are some); the land's source at its right.
void put_legend(std::string& svg, std::span<const MapSquare> squares) {
    std::int64_t counts[3] = {};
    for (const MapSquare& square : squares) ++counts[static_cast<int>(square.fill)];
    struct Entry {
        MapFill fill;
        std::string_view text;
    };
    const Entry entries[] = {{MapFill::confirmed, grids_text::kMapConfirmed},
                             {MapFill::worked, grids_text::kMapWorked},
                             {MapFill::needed, grids_text::kMapNeeded}};
    constexpr double kSwatch = 30;
    constexpr double kBaseline = kLegendTop + kLegendSize * 0.82;
    svg += "<g";
    put_attribute(svg, "font-size", kLegendSize);
    put_attribute(svg, "fill", kInk);
    svg += ">\n";
    double x = kFrameLeft;
    for (const Entry& entry : entries) {
        const std::int64_t n = counts[static_cast<int>(entry.fill)];
        if (entry.fill == MapFill::needed && n == 0)
            continue;
        std::string fill;
        put_colour(fill, kMapFills[static_cast<int>(entry.fill)]);
        std::string attributes = stroke(kFieldLine, 1);
        put_attribute(attributes, "fill", fill);
        put_rect(svg, x, kLegendTop, kSwatch, kLegendSize, attributes);
        const std::string text = filled(entry.text, {count(n)});
        put_text_at(svg, x + kSwatch + 8, kBaseline, text, "");
        // The next after this one's text, some 0.6 of the size a character.
        x += kSwatch + 8 + static_cast<double>(text.size()) * kLegendSize * 0.6 + 28;
    }
    svg += "</g>\n";
    std::string attributes;
    put_attribute(attributes, "font-size", kSourceSize);
    put_attribute(attributes, "fill", kFieldLine);
    put_attribute(attributes, "text-anchor", "end");
    put_text_at(svg, kFrameLeft + kFrameWidth, kBaseline, grids_text::kMapSource, attributes);
}

}  // namespace

MapView map_view(std::span<const MapSquare> squares) {
    MapView view;
    if (!squares.empty()) {
        int west = 17, east = 0, south = 17, north = 0;
        for (const MapSquare& square : squares) {
            const int lon = square.square / 1800, lat = square.square / 100 % 18;
            west = std::min(west, lon);
            east = std::max(east, lon);
            south = std::min(south, lat);
            north = std::max(north, lat);
        }
        // The fields, and a square beyond them.
        view.west_deg = std::max(-180.0, west * 20.0 - 180 - 2);
        view.east_deg = std::min(180.0, east * 20.0 - 160 + 2);
        view.south_deg = std::max(-90.0, south * 10.0 - 90 - 1);
        view.north_deg = std::min(90.0, north * 10.0 - 80 + 1);
        // Widened to the frame's shape about their middle, within the world.
        const double aspect = kFrameWidth / kFrameHeight;
        double width = view.east_deg - view.west_deg, height = view.north_deg - view.south_deg;
        if (width < height * aspect)
            width = std::min(360.0, height * aspect);
        else
            height = std::min(180.0, width / aspect);
        const double middle_lon =
            std::clamp((view.west_deg + view.east_deg) / 2, -180 + width / 2, 180 - width / 2);
        const double middle_lat =
            std::clamp((view.south_deg + view.north_deg) / 2, -90 + height / 2, 90 - height / 2);
        view.west_deg = middle_lon - width / 2;
        view.east_deg = middle_lon + width / 2;
        view.south_deg = middle_lat - height / 2;
        view.north_deg = middle_lat + height / 2;
    }
    const double width = view.east_deg - view.west_deg, height = view.north_deg - view.south_deg;
    view.scale = std::min(kFrameWidth / width, kFrameHeight / height);
    view.left = kFrameLeft + (kFrameWidth - width * view.scale) / 2;
    view.top = kFrameTop + (kFrameHeight - height * view.scale) / 2;
    return view;
}

MapPoint map_point(const MapView& view, const GeodeticPoint& point) {
    return {view.left + (point.longitude_deg - view.west_deg) * view.scale,
            view.top + (view.north_deg - point.latitude_deg) * view.scale};
}

std::vector<MapSquare> map_squares(const GridTotals& totals, std::span<const int> needed) {
    std::vector<SquareState> best(kSquareCount);
    for (const GridBand& band : totals.bands)
        for (std::size_t i = 0; i < best.size(); ++i) best[i] = std::max(best[i], band.state[i]);
    std::vector<MapSquare> squares;
    for (std::size_t i = 0; i < best.size(); ++i)
        if (best[i] != SquareState::none)
            squares.push_back({static_cast<int>(i), best[i] == SquareState::confirmed
                                                        ? MapFill::confirmed
                                                        : MapFill::worked});
    for (const int square : needed)
        if (best[static_cast<std::size_t>(square)] == SquareState::none)
            squares.push_back({square, MapFill::needed});
    return squares;
}

std::string grids_svg(std::span<const MapSquare> squares, std::string_view band) {
    const MapView view = map_view(squares);
    const Box box = frame_of(view);
    const std::string title =
        filled(grids_text::kMapTitle,
               {band.empty() ? std::string(grids_text::kMapAllBands) : std::string(band)});
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg";
    put_attribute(svg, "xmlns", "http://www.w3.org/2000/svg");
    put_attribute(svg, "width", "297mm");
    put_attribute(svg, "height", "210mm");
    put_attribute(svg, "viewBox", "0 0 1188 840");
    put_attribute(svg, "font-family", kFont);
    svg += ">\n<title>";
    put_text(svg, title);
    svg += "</title>\n";
    put_rect(svg, 0, 0, kMapPageWidth, kMapPageHeight, " fill=\"#ffffff\"");
    std::string sea;
    put_attribute(sea, "fill", kSea);
    put_rect(svg, box.left, box.top, box.right - box.left, box.bottom - box.top, sea);
    put_land(svg, view);
    put_field_letters(svg, view, squares);
    put_squares(svg, view, squares);
    if (2 * view.scale >= kLeastSquareWidth)
        put_graticule(svg, view, 2, 1, stroke(kSquareLine, 0.5));
    put_lines(svg, view, world_land_rings(), true, stroke(kCoast, 1.1));
    put_lines(svg, view, world_borders(), false,
              stroke(kBorder, 0.8) + " stroke-dasharray=\"4 2\"");
    put_graticule(svg, view, 20, 10, stroke(kFieldLine, 1.5));
    put_rect(svg, box.left, box.top, box.right - box.left, box.bottom - box.top,
             " fill=\"none\"" + stroke(kFieldLine, 1.5));
    std::string heading;
    put_attribute(heading, "font-size", kTitleSize);
    put_attribute(heading, "fill", kInk);
    heading += " font-weight=\"bold\"";
    put_text_at(svg, kFrameLeft, kTitleBaseline, title, heading);
    put_legend(svg, squares);
    svg += "</svg>\n";
    return svg;
}

}  // namespace wwl
