// The texts of `adif --grids`: its messages, written whole with a {} for
// each value (filled()), and the words of its table.
#pragma once

#include <cstddef>
#include <string_view>

namespace wwl::grids_text {

// ---- Usage ---------------------------------------------------------------------
inline constexpr std::string_view kGridsOnly = "{} goes only with --grids";
inline constexpr std::string_view kRadiusOnly = "--radius goes only with --from";
inline constexpr std::string_view kNotWithCheckOrFix = "--grids goes not with --check or --fix";
inline constexpr std::string_view kOneOutput = "--json, --geojson and --svg go not together";
// The place refused, as place_refusal_text() tells it.
inline constexpr std::string_view kBadFrom = "--from {}";
inline constexpr std::string_view kBadRadius = "--radius \"{}\" is not a distance in km";

// ---- The map (--svg) -----------------------------------------------------------
// Its title, with the band, or "all bands".
inline constexpr std::string_view kMapTitle = "Squares worked on {}";
inline constexpr std::string_view kMapAllBands = "all bands";
// The legend: each fill and how many squares have it.
inline constexpr std::string_view kMapConfirmed = "confirmed: {}";
inline constexpr std::string_view kMapWorked = "worked, not confirmed: {}";
inline constexpr std::string_view kMapNeeded = "still needed: {}";
inline constexpr std::string_view kMapSource = "land and borders: Natural Earth";
// The file's path, and the system's reason.
inline constexpr std::string_view kCannotWriteMap = "cannot write the map {}: {}";

// ---- The table -----------------------------------------------------------------
// The heads of its columns, then a row a band.
inline constexpr std::string_view kHeads[] = {"band",   "QSOs", "worked",    "confirmed", "award",
                                              "needed", "next", "locations", "apart"};
inline constexpr std::string_view kNoBand = "no BAND";
inline constexpr std::string_view kNone = "-";
inline constexpr std::string_view kApart = "{} km";
inline constexpr std::string_view kTooFarApart = "{} km, more than the award's {} km";
inline constexpr std::string_view kNoSquares = "no QSO with a square\n";
inline constexpr std::string_view kRecords = "records: {}, without a square: {}\n";
inline constexpr std::string_view kLeftOut =
    "left out: {} QSOs made farther than {} km from {}, or from no known place\n";

// ---- The Fred Fish Memorial Award, after the table ----------------------------
// Its counts on its band, then the squares still needed: those worked and
// still to confirm, and those still to work, each list a line of its head
// and its squares below it, indented, as many to a line as 79 columns take.
inline constexpr std::string_view kFfmaHead =
    "FFMA on {}, {} squares: worked {}, confirmed {}, needed {}\n";
inline constexpr std::string_view kFfmaToConfirm = "needed, worked and still to confirm: {}\n";
inline constexpr std::string_view kFfmaToWork = "needed, still to work: {}\n";
inline constexpr std::string_view kFfmaIndent = "  ";
inline constexpr std::size_t kFfmaColumns = 79;

}  // namespace wwl::grids_text
