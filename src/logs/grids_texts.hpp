// The texts of `adif --grids`: its messages, written whole with a {} for
// each value (filled()), and the words of its table.
#pragma once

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

}  // namespace wwl::grids_text
