// The edges of the cell that holds a position: how far each is, and the
// cell across it.
#include "grid/cell_edges.hpp"

#include <gtest/gtest.h>

namespace wwl {
namespace {

TEST(CellEdges, DistancesAndNeighboursOfASubsquare) {
    // JO62rm spans 13:25 to 13:30 E and 52:30 to 52:32:30 N.
    const CellEdges edges = cell_edges(GeodeticPoint{52.52, 13.4999}, 6);
    EXPECT_EQ(edges.locator, "JO62rm");
    EXPECT_NEAR(edges.east.metres, 6.8, 0.1);
    EXPECT_NEAR(edges.west.metres, 5650, 5);
    EXPECT_NEAR(edges.north.metres, 2411, 3);  // 0.0216667 degrees of latitude
    EXPECT_NEAR(edges.south.metres, 2225, 3);  // 0.02 degrees
    EXPECT_EQ(edges.east.across, "JO62sm");
    EXPECT_EQ(edges.west.across, "JO62qm");
    EXPECT_EQ(edges.north.across, "JO62rn");
    EXPECT_EQ(edges.south.across, "JO62rl");
}

TEST(CellEdges, PolesAndTheAntimeridianClampToTheLastCells) {
    const CellEdges north = cell_edges(GeodeticPoint{90, 180}, 6);
    EXPECT_EQ(north.locator, "RR99xx");
    EXPECT_EQ(north.north.across, "");       // the pole
    EXPECT_EQ(north.east.across, "AR09ax");  // across the 180th meridian
    EXPECT_DOUBLE_EQ(north.north.metres, 0);
    const CellEdges south = cell_edges(GeodeticPoint{-90, -180}, 6);
    EXPECT_EQ(south.locator, "AA00aa");
    EXPECT_EQ(south.south.across, "");
    EXPECT_EQ(south.west.across, "RA90xa");
}

}  // namespace
}  // namespace wwl
