// The map of `adif --grids --svg` (grids_svg.*): what it zooms to, that
// nothing is drawn outside its frame, its legend and title, and the squares
// it is given. How a viewer shows it is tests/posix/logs/grids_map_test.cpp.
#include "logs/grids_svg.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace wwl {
namespace {

std::vector<MapSquare> squares_of(std::initializer_list<const char*> names,
                                  MapFill fill = MapFill::worked) {
    std::vector<MapSquare> squares;
    for (const char* name : names) squares.push_back({square_index(name), fill});
    return squares;
}

struct ViewCase {
    const char* name;
    std::vector<const char*> squares;
    // What the view holds at least: the squares' fields and a square beyond.
    double west, east, south, north;
    bool world;  // the whole world
};

class GridsMapView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(GridsMapView, HoldsTheFieldsAndASquareBeyondWithinTheWorldAndThePage) {
    const ViewCase& c = GetParam();
    std::vector<MapSquare> squares;
    for (const char* name : c.squares) squares.push_back({square_index(name), MapFill::worked});
    const MapView view = map_view(squares);
    EXPECT_LE(view.west_deg, c.west);
    EXPECT_GE(view.east_deg, c.east);
    EXPECT_LE(view.south_deg, c.south);
    EXPECT_GE(view.north_deg, c.north);
    EXPECT_GE(view.west_deg, -180);
    EXPECT_LE(view.east_deg, 180);
    EXPECT_GE(view.south_deg, -90);
    EXPECT_LE(view.north_deg, 90);
    if (c.world) {
        EXPECT_EQ(view.west_deg, -180);
        EXPECT_EQ(view.east_deg, 180);
    } else {
        // No more than the frame's shape asks: a field and a half each way.
        EXPECT_LE(view.east_deg - view.west_deg, (c.east - c.west) * 1.7 + 1e-9);
        EXPECT_LE(view.north_deg - view.south_deg, (c.north - c.south) * 1.7 + 1e-9);
    }
    const MapPoint north_west = map_point(view, {view.north_deg, view.west_deg});
    const MapPoint south_east = map_point(view, {view.south_deg, view.east_deg});
    EXPECT_GE(north_west.x, 0);
    EXPECT_GE(north_west.y, 0);
    EXPECT_LE(south_east.x, kMapPageWidth);
    EXPECT_LE(south_east.y, kMapPageHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Squares, GridsMapView,
    ::testing::Values(
        ViewCase{"one_square_jn45", {"JN45"}, -2, 22, 39, 51, false},
        ViewCase{"two_fields_fn42_em79", {"FN42", "EM79"}, -102, -58, 29, 51, false},
        ViewCase{"at_the_corner_of_the_world_rr99", {"RR99"}, 158, 180, 79, 90, false},
        ViewCase{"across_the_world_aa00_rr99", {"AA00", "RR99"}, -180, 180, -90, 90, true},
        ViewCase{"none_the_world", {}, -180, 180, -90, 90, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The points of every path's data (M, l and its repeats, H, V, z), on the
// page.
std::vector<MapPoint> path_points(const std::string& svg) {
    std::vector<MapPoint> points;
    for (std::size_t at = svg.find(" d=\""); at != std::string::npos; at = svg.find(" d=\"", at)) {
        at += 4;
        const std::size_t end = svg.find('"', at);
        const std::string d = svg.substr(at, end - at);
        char command = 0;
        MapPoint pen;
        const char* p = d.c_str();
        while (*p != 0) {
            if (*p == ' ') {
                ++p;
                continue;
            }
            if (std::isalpha(static_cast<unsigned char>(*p))) {
                command = *p++;
                if (command == 'z')
                    continue;
            }
            char* next = nullptr;
            const double a = std::strtod(p, &next);
            p = next;
            if (command == 'H') {
                pen.x = a;
            } else if (command == 'V') {
                pen.y = a;
            } else {
                const double b = std::strtod(p, &next);
                p = next;
                pen = command == 'M' ? MapPoint{a, b} : MapPoint{pen.x + a, pen.y + b};
            }
            points.push_back(pen);
        }
        at = end;
    }
    return points;
}

TEST(GridsSvg, LandCoastsBordersAndLinesStayInsideTheFrame) {
    // JN45: the frame cuts the coasts of the Mediterranean and the borders
    // of the Alps.
    for (const auto& squares : {squares_of({"JN45"}), squares_of({"FN42", "EM79"})}) {
        const MapView view = map_view(squares);
        const MapPoint north_west = map_point(view, {view.north_deg, view.west_deg});
        const MapPoint south_east = map_point(view, {view.south_deg, view.east_deg});
        const std::vector<MapPoint> points = path_points(grids_svg(squares, "6m"));
        ASSERT_GT(points.size(), 100u);
        for (const MapPoint& p : points) {
            ASSERT_GE(p.x, north_west.x - 0.15) << p.x << " " << p.y;
            ASSERT_LE(p.x, south_east.x + 0.15) << p.x << " " << p.y;
            ASSERT_GE(p.y, north_west.y - 0.15) << p.x << " " << p.y;
            ASSERT_LE(p.y, south_east.y + 0.15) << p.x << " " << p.y;
        }
    }
}

// The rectangles of the group of `fill`.
int rects_filled(const std::string& svg, MapFill fill) {
    char group[32];
    std::snprintf(group, sizeof group, "<g fill=\"#%06x\">",
                  static_cast<unsigned>(kMapFills[static_cast<int>(fill)]));
    const std::size_t from = svg.find(group), to = svg.find("</g>", from);
    int count = 0;
    for (std::size_t at = svg.find("<rect", from); at < to; at = svg.find("<rect", at + 1)) ++count;
    return count;
}

TEST(GridsSvg, EachFillHasItsSquaresAndItsCountInTheLegend) {
    std::vector<MapSquare> squares = squares_of({"FN42", "FN43"}, MapFill::confirmed);
    squares.push_back({square_index("FN31"), MapFill::worked});
    std::string svg = grids_svg(squares, "6m");
    EXPECT_EQ(rects_filled(svg, MapFill::confirmed), 2);
    EXPECT_EQ(rects_filled(svg, MapFill::worked), 1);
    EXPECT_EQ(rects_filled(svg, MapFill::needed), 0);
    EXPECT_NE(svg.find(">confirmed: 2</text>"), std::string::npos);
    EXPECT_NE(svg.find(">worked, not confirmed: 1</text>"), std::string::npos);
    EXPECT_EQ(svg.find("still needed"), std::string::npos) << "none needed: not in the legend";

    for (const char* name : {"EN61", "EN62", "EN63"})
        squares.push_back({square_index(name), MapFill::needed});
    svg = grids_svg(squares, "6m");
    EXPECT_EQ(rects_filled(svg, MapFill::needed), 3);
    EXPECT_NE(svg.find(">still needed: 3</text>"), std::string::npos);
}

TEST(GridsSvg, TitleNamesTheBandAsXmlText) {
    const std::vector<MapSquare> squares = squares_of({"FN42"});
    EXPECT_NE(grids_svg(squares, "a<&>b").find("<title>Squares worked on a&lt;&amp;&gt;b</title>"),
              std::string::npos);
    EXPECT_NE(grids_svg(squares, "").find("<title>Squares worked on all bands</title>"),
              std::string::npos);
}

TEST(MapSquares, BestStateOverTheBandsThenTheNeededNotWorked) {
    GridCounter counter(GridOptions{});
    count_grids_in(
        "<BAND:2>2m <GRIDSQUARE:4>FN42 <EOR>\n"
        "<BAND:2>6m <GRIDSQUARE:4>FN42 <QSL_RCVD:1>Y <EOR>\n"
        "<BAND:2>2m <GRIDSQUARE:4>FN43 <EOR>\n",
        counter);
    counter.finish();
    const int needed[] = {square_index("FN42"), square_index("FN44")};
    std::vector<std::pair<std::string, MapFill>> got;
    for (const MapSquare& s : map_squares(counter.totals(), needed))
        got.emplace_back(square_name(s.square), s.fill);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, MapFill>>{{"FN42", MapFill::confirmed},
                                                                 {"FN43", MapFill::worked},
                                                                 {"FN44", MapFill::needed}}));
}

}  // namespace
}  // namespace wwl
