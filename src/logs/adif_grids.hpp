// The squares of an ADIF log, as the grid awards count them: per band, the
// 4-character squares worked and confirmed, the award's threshold and what
// is still needed, and how far apart the operator's own locations are. A
// counter of records, with no I/O: the command, the fuzz target and the
// benchmark hand it the records the ADI reader finds.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "grid/maidenhead.hpp"
#include "logs/adif.hpp"

namespace wwl {

// The squares of the globe: 18 x 18 fields of 10 x 10 squares. A square's
// index is ((field longitude * 18 + field latitude) * 10 + square
// longitude) * 10 + square latitude, as its characters run.
inline constexpr int kSquareCount = 18 * 18 * 100;

// The square of a locator's first four characters ("FN31", any case): its
// index, or -1.
int square_index(std::string_view text);
// Its characters, in capitals: "FN31".
std::string square_name(int index);
// Its edges.
CellBounds square_bounds(int index);

// The band the award counts satellite QSOs (PROP_MODE SAT) under.
inline constexpr std::string_view kSatelliteBand = "sat";

// One band of the award: how many squares it takes, the steps of its
// endorsements, and how far apart the operator's locations may be.
struct GridAward {
    std::string_view band;     // ADIF's name, in lower case; kSatelliteBand
    std::string_view name;     // as the award names it: "50 MHz"
    std::int64_t squares = 0;  // for the award
    std::int64_t step = 0;     // each endorsement after it
    double locations_km = 0;   // the most the operator's locations may be apart
};

// The award of a band (in lower case), or null.
const GridAward* grid_award(std::string_view band);
std::span<const GridAward> grid_awards();

// ADIF's band (in lower case) of a frequency in MHz; empty for none.
std::string_view adif_band_of_mhz(double mhz);

struct GridOptions {
    std::string band;  // only this band, in lower case; empty: all
    bool confirmed_only = false;
    bool has_from = false;  // only the QSOs made within radius_km of `from`
    GeodeticPoint from;     // a position, or the centre of a locator's cell
    bool from_locator = false;
    double radius_km = 200;
    bool has_station = false;  // the station of the records without MY_GRIDSQUARE
    MaidenheadCell station;
};

// What a record gives the counts.
struct GridQso {
    std::string band;  // in lower case; kSatelliteBand; empty: neither BAND nor FREQ
    int squares[4] = {-1, -1, -1, -1};  // GRIDSQUARE's and VUCC_GRIDS', each once
    int square_count = 0;
    int own_squares[4] = {-1, -1, -1, -1};  // MY_GRIDSQUARE's and MY_VUCC_GRIDS'
    int own_square_count = 0;
    bool confirmed = false;     // QSL_RCVD Y or V, LOTW_QSL_RCVD Y
    bool has_location = false;  // where the operator was: MY_LAT/MY_LON, or
    GeodeticPoint location;     // the centre of MY_GRIDSQUARE (or the station's)
};

// Reads what the counts take of one record (`record`'s fields in `bytes`).
void read_grid_qso(std::string_view bytes, const AdifItem& record, const GridOptions& options,
                   GridQso& qso);

enum class SquareState : std::uint8_t { none, worked, confirmed };

struct GridBand {
    std::string band;
    const GridAward* award = nullptr;  // null: a band of no award
    std::int64_t qsos = 0;             // counted
    std::int64_t left_out = 0;         // --from: made farther, or from no known place
    std::int64_t worked = 0;           // squares
    std::int64_t confirmed = 0;
    std::int64_t own_squares = 0;  // the operator's own, activated
    std::vector<SquareState> state = std::vector<SquareState>(kSquareCount);
    std::vector<std::int64_t> square_qsos = std::vector<std::int64_t>(kSquareCount);
    std::vector<bool> own = std::vector<bool>(kSquareCount);
    std::vector<bool> at_location;  // by GridTotals::locations
    std::int64_t locations = 0;     // the operator's distinct locations
    double span_km = 0;             // the farthest two of them apart (finish)

    // The squares still needed for the award (0 once it is made), and the
    // count of the next endorsement (the award itself before it is made).
    std::int64_t needed() const;
    std::int64_t next_step() const;
};

struct GridTotals {
    std::int64_t records = 0;
    std::int64_t without_square = 0;       // records that name no square
    std::int64_t left_out = 0;             // --from: of all bands
    std::vector<GridBand> bands;           // in the order of frequency, after finish
    std::vector<GeodeticPoint> locations;  // the operator's, each once
};

class GridCounter {
  public:
    explicit GridCounter(const GridOptions& options);
    void add(const GridQso& qso);
    void add_record(std::string_view bytes, const AdifItem& record);
    // The spans of the locations, the bands in order: once, after the last record.
    void finish();
    const GridTotals& totals() const { return totals_; }

  private:
    GridBand& band_of(std::string_view band);
    std::size_t location_of(const GeodeticPoint& point);

    GridOptions options_;
    GridTotals totals_;
    GridQso qso_;
    std::unordered_map<std::uint64_t, std::size_t> location_index_;
    std::vector<signed char> within_;  // --from, by location: -1 unknown, 0 no, 1 yes
    std::size_t last_band_ = 0;
};

// Counts the records of a whole ADI log held in memory.
void count_grids_in(std::string_view log, GridCounter& counter);

// The Fred Fish Memorial Award (FFMA): the 488 squares of the 48 contiguous
// United States (src/logs/ffma_squares.txt), each worked and confirmed on
// 50 MHz, confirmed and from the operator's locations as the VUCC counts
// them (the band's counts).
inline constexpr std::string_view kFfmaBand = "6m";
inline constexpr std::int64_t kFfmaSquareCount = 488;

// An award square on kFfmaBand: confirmed, worked (and still to confirm),
// or needed (still to work).
enum class FfmaState : std::uint8_t { needed, worked, confirmed };

struct FfmaSquare {
    int square = -1;  // square_index()
    FfmaState state = FfmaState::needed;
    std::int64_t qsos = 0;
};

struct FfmaCounts {
    std::vector<FfmaSquare> squares;  // the award's 488, in the order of their names
    std::int64_t worked = 0;          // of them: worked, confirmed or not
    std::int64_t confirmed = 0;
    // The squares the award still needs: every one not confirmed.
    std::int64_t needed() const { return kFfmaSquareCount - confirmed; }
};

// The award's squares in their states, by the finished counts of kFfmaBand.
FfmaCounts ffma_counts(const GridTotals& totals);
// Whether the counts speak of the award: kFfmaBand counted, or asked for
// with --band.
bool ffma_wanted(const GridTotals& totals, const GridOptions& options);

}  // namespace wwl
