// The grid counts of a log (adif_grids.*) over logs in memory: the fixture
// tests/data/logs/grids.adi, whose counts are worked out by hand in its
// comments here.
#include "logs/adif_grids.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "grid/geodesic.hpp"

namespace wwl {
namespace {

std::string fixture(const std::string& name = "grids.adi") {
    std::ifstream in(std::string(WWLOCATOR_TEST_DATA) + "/logs/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

GridTotals counted(const std::string& log, const GridOptions& options = {}) {
    GridCounter counter(options);
    count_grids_in(log, counter);
    counter.finish();
    return counter.totals();
}

std::vector<std::string> squares(const GridBand& band, SquareState state) {
    std::vector<std::string> names;
    for (int i = 0; i < kSquareCount; ++i)
        if (band.state[static_cast<std::size_t>(i)] == state)
            names.push_back(square_name(i));
    return names;
}

struct BandCase {
    std::string band;
    std::int64_t qsos, worked, confirmed, needed, locations, own_squares, left_out;
    bool far_apart;  // the locations more than 200 km apart
};

void expect_bands(const GridTotals& totals, const std::vector<BandCase>& cases) {
    ASSERT_EQ(totals.bands.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const GridBand& band = totals.bands[i];
        const BandCase& c = cases[i];
        SCOPED_TRACE(c.band);
        EXPECT_EQ(band.band, c.band);
        EXPECT_EQ(band.qsos, c.qsos);
        EXPECT_EQ(band.worked, c.worked);
        EXPECT_EQ(band.confirmed, c.confirmed);
        EXPECT_EQ(band.needed(), c.needed);
        EXPECT_EQ(band.locations, c.locations);
        EXPECT_EQ(band.own_squares, c.own_squares);
        EXPECT_EQ(band.left_out, c.left_out);
        if (geodesic_available()) {
            EXPECT_EQ(band.span_km > 200, c.far_apart) << band.span_km;
        }
    }
}

// 6m: FN42 (QSL_RCVD Y; fn42ab again by LoTW), FN43 and FN44 (a rover on
// their line, QSL_RCVD V), EM79 (from FREQ 50.313, LoTW, made from FN34ra),
// FM18 (BAND "6M\n", QSL_RCVD y) confirmed; EN91 EN92 FN01 FN02 (a rover at
// their corner, eQSL only), FN20 (N, N), FN30 (R, LoTW V) worked only; W8ABC
// with no MY_GRIDSQUARE from no known place. 2m: FN31 confirmed, FN42
// worked by a rover of our own on the line of FN31 and FN32 (from FN32aa);
// RR73 no square. Satellite, whatever BAND: FN32 and DM79 confirmed, EL29
// and EL39 (a line) worked, from FN34ra. 20m from FREQ 14.074: JO22.
TEST(GridCounts, FixtureAsWorkedOutByHand) {
    const GridTotals totals = counted(fixture());
    EXPECT_EQ(totals.records, 16);
    EXPECT_EQ(totals.without_square, 1);
    EXPECT_EQ(totals.left_out, 0);
    expect_bands(totals, {
                             {"20m", 1, 1, 1, 0, 1, 1, 0, false},
                             {"6m", 9, 11, 5, 95, 2, 2, 0, true},
                             {"2m", 2, 2, 1, 99, 2, 2, 0, false},
                             {"sat", 3, 4, 2, 98, 2, 2, 0, true},
                         });
    const GridBand& six = totals.bands[1];
    EXPECT_EQ(squares(six, SquareState::confirmed),
              (std::vector<std::string>{"EM79", "FM18", "FN42", "FN43", "FN44"}));
    EXPECT_EQ(squares(six, SquareState::worked),
              (std::vector<std::string>{"EN91", "EN92", "FN01", "FN02", "FN20", "FN30"}));
    EXPECT_EQ(six.square_qsos[static_cast<std::size_t>(square_index("FN42"))], 3);
    EXPECT_EQ(squares(totals.bands[3], SquareState::confirmed),
              (std::vector<std::string>{"DM79", "FN32"}));
    if (geodesic_available()) {
        EXPECT_NEAR(six.span_km, 254.9, 0.1);
        EXPECT_NEAR(totals.bands[2].span_km, 108.7, 0.1);
    }
}

TEST(GridCounts, FromAndRadiusLeaveOutTheFartherLocationAndTheUnknown) {
    if (!geodesic_available())
        GTEST_SKIP() << "no geodesic in this build";
    GridOptions options;
    options.has_from = true;
    ASSERT_EQ(decode_maidenhead("FN31pr", options.station), MaidenheadFault::none);
    options.from = maidenhead_centre(options.station);
    options.radius_km = 200;
    const GridTotals totals = counted(fixture(), options);
    EXPECT_EQ(totals.left_out, 3);
    expect_bands(totals, {
                             {"20m", 1, 1, 1, 0, 1, 1, 0, false},
                             {"6m", 7, 10, 4, 96, 1, 1, 2, false},
                             {"2m", 2, 2, 1, 99, 2, 2, 0, false},
                             {"sat", 2, 2, 2, 98, 1, 1, 1, false},
                         });
}

TEST(GridCounts, StationGivesTheRecordsWithoutMyGridsquareAPlace) {
    GridOptions options;
    options.has_station = true;
    ASSERT_EQ(decode_maidenhead("FN31pr", options.station), MaidenheadFault::none);
    const GridTotals totals = counted(fixture(), options);
    ASSERT_EQ(totals.bands[1].band, "6m");
    EXPECT_EQ(totals.bands[1].locations, 2);
    EXPECT_EQ(totals.locations.size(), 3u);  // FN31pr, FN34ra, FN32aa
}

TEST(GridCounts, BandAndConfirmedChooseTheQsos) {
    GridOptions options;
    options.band = "sat";
    options.confirmed_only = true;
    const GridTotals totals = counted(fixture(), options);
    expect_bands(totals, {{"sat", 2, 2, 2, 98, 1, 1, 0, false}});
}

TEST(GridCounts, EndorsementsFollowTheAward) {
    GridBand band;
    band.award = grid_award("6m");
    ASSERT_NE(band.award, nullptr);
    struct Step {
        std::int64_t confirmed, needed, next;
    };
    for (const Step& step : {Step{0, 100, 100}, Step{99, 1, 100}, Step{100, 0, 125},
                             Step{124, 0, 125}, Step{125, 0, 150}}) {
        band.confirmed = step.confirmed;
        EXPECT_EQ(band.needed(), step.needed) << step.confirmed;
        EXPECT_EQ(band.next_step(), step.next) << step.confirmed;
    }
    // The award's first certificate and its steps, band by band, as its rules
    // give them: 2.3 GHz alone takes 10, the bands above it 5.
    struct Award {
        std::string_view band;
        std::int64_t squares, step;
    };
    for (const Award& a : {Award{"sat", 100, 25}, Award{"1.25m", 50, 10}, Award{"70cm", 50, 10},
                           Award{"23cm", 25, 5}, Award{"13cm", 10, 5}, Award{"9cm", 5, 5},
                           Award{"3cm", 5, 5}, Award{"submm", 5, 5}}) {
        ASSERT_NE(grid_award(a.band), nullptr) << a.band;
        EXPECT_EQ(grid_award(a.band)->squares, a.squares) << a.band;
        EXPECT_EQ(grid_award(a.band)->step, a.step) << a.band;
    }
    EXPECT_EQ(grid_award("3cm")->locations_km, 0.3);
    EXPECT_EQ(grid_award("20m"), nullptr);
}

TEST(GridCounts, BandsOfFrequencies) {
    EXPECT_EQ(adif_band_of_mhz(50.313), "6m");
    EXPECT_EQ(adif_band_of_mhz(144.174), "2m");
    EXPECT_EQ(adif_band_of_mhz(432.1), "70cm");
    EXPECT_EQ(adif_band_of_mhz(10368.1), "3cm");
    EXPECT_EQ(adif_band_of_mhz(15.0), "");
}

TEST(GridCounts, SquaresOfTheirCharacters) {
    EXPECT_EQ(square_index("FN31pr"), square_index("fn31"));
    EXPECT_EQ(square_name(square_index("RR99")), "RR99");
    EXPECT_EQ(square_name(square_index("AA00")), "AA00");
    EXPECT_EQ(square_index("SA00"), -1);
    EXPECT_EQ(square_index("FNX1"), -1);
    const CellBounds fn31 = square_bounds(square_index("FN31"));
    EXPECT_EQ(fn31.west_deg, -74);
    EXPECT_EQ(fn31.south_deg, 41);
    EXPECT_EQ(fn31.east_deg, -72);
    EXPECT_EQ(fn31.north_deg, 42);
}

TEST(GridCounts, OwnLatLonIsTheOperatorsPlace) {
    const std::string log =
        "<CALL:2>K1 <BAND:2>6m <GRIDSQUARE:4>FN42 <MY_GRIDSQUARE:4>FN31 "
        "<MY_LAT:11>N041 43.750 <MY_LON:11>W072 42.500 <EOR>\n"
        "<CALL:2>K2 <BAND:2>6m <GRIDSQUARE:4>FN43 <MY_GRIDSQUARE:6>FN31pr <EOR>\n";
    const GridTotals totals = counted(log);
    ASSERT_EQ(totals.locations.size(), 1u);  // FN31pr's centre, given twice
    EXPECT_NEAR(totals.locations[0].latitude_deg, 41.729167, 1e-6);
    EXPECT_NEAR(totals.locations[0].longitude_deg, -72.708333, 1e-6);
}

const FfmaSquare* ffma_square(const FfmaCounts& ffma, std::string_view name) {
    for (const FfmaSquare& square : ffma.squares)
        if (square.square == square_index(name))
            return &square;
    return nullptr;
}

// tests/data/logs/ffma.adi on 6 m, from FN31pr but W3ABC: FN42 confirmed
// (QSL_RCVD Y, and once more with LoTW N: 2 QSOs), EN29 confirmed by LoTW (a
// rover on the 49th parallel: EN19 north of it is none of the award's),
// FM18 confirmed (QSL_RCVD V, from FN34ra 255 km away); EM98 EM99 FM08 FM09
// (a rover at their corner, eQSL only) and EM12 (FREQ 50.125, N and R)
// worked only; FN74 (Canada) and BL11 (Hawaii) are none of the award's,
// CN87 by satellite and FN20 on 2 m not on its band. Of the 488: worked 8,
// confirmed 3, needed 485, of which 5 worked and 480 still to work.
TEST(Ffma, FixtureAsWorkedOutByHand) {
    const FfmaCounts ffma = ffma_counts(counted(fixture("ffma.adi")));
    EXPECT_EQ(ffma.worked, 8);
    EXPECT_EQ(ffma.confirmed, 3);
    EXPECT_EQ(ffma.needed(), 485);
    ASSERT_EQ(ffma.squares.size(), 488u);
    EXPECT_TRUE(std::is_sorted(
        ffma.squares.begin(), ffma.squares.end(),
        [](const FfmaSquare& a, const FfmaSquare& b) { return a.square < b.square; }));
    struct Case {
        std::string_view square;
        FfmaState state;
        std::int64_t qsos;
    };
    for (const Case& c :
         {Case{"FN42", FfmaState::confirmed, 2}, Case{"EN29", FfmaState::confirmed, 1},
          Case{"FM18", FfmaState::confirmed, 1}, Case{"EM99", FfmaState::worked, 1},
          Case{"EM12", FfmaState::worked, 1}, Case{"CN87", FfmaState::needed, 0},
          Case{"FN20", FfmaState::needed, 0}}) {
        const FfmaSquare* square = ffma_square(ffma, c.square);
        ASSERT_NE(square, nullptr) << c.square;
        EXPECT_EQ(square->state, c.state) << c.square;
        EXPECT_EQ(square->qsos, c.qsos) << c.square;
    }
    for (const std::string_view none : {"EN19", "FN74", "BL11"})
        EXPECT_EQ(ffma_square(ffma, none), nullptr) << none;
}

TEST(Ffma, FromLeavesOutTheFartherLocation) {
    if (!geodesic_available())
        GTEST_SKIP() << "no geodesic in this build";
    GridOptions options;
    options.has_from = true;
    MaidenheadCell from;
    ASSERT_EQ(decode_maidenhead("FN31pr", from), MaidenheadFault::none);
    options.from = maidenhead_centre(from);
    const FfmaCounts ffma = ffma_counts(counted(fixture("ffma.adi"), options));
    EXPECT_EQ(ffma.worked, 7);
    EXPECT_EQ(ffma.confirmed, 2);
    EXPECT_EQ(ffma_square(ffma, "FM18")->state, FfmaState::needed);
}

TEST(Ffma, WantedWithQsosOnItsBandOrAskedFor) {
    struct Case {
        const char* name;
        std::string log;
        std::string band;
        bool wanted;
    };
    const std::string two_metres = "<CALL:2>K1 <BAND:2>2m <GRIDSQUARE:4>FN42 <EOR>\n";
    for (const Case& c : {Case{"log_on_6m", fixture("ffma.adi"), "", true},
                          Case{"other_band_asked", fixture("ffma.adi"), "2m", false},
                          Case{"6m_asked_of_none", two_metres, "6m", true},
                          Case{"no_qso_on_6m", two_metres, "", false}}) {
        GridOptions options;
        options.band = c.band;
        EXPECT_EQ(ffma_wanted(counted(c.log, options), options), c.wanted) << c.name;
    }
    // None on its band: every square still to work.
    const FfmaCounts none = ffma_counts(counted(two_metres));
    EXPECT_EQ(none.worked, 0);
    EXPECT_EQ(none.needed(), 488);
}

}  // namespace
}  // namespace wwl
