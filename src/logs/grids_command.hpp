// `wwlocator adif --grids`: the squares of a log per band as the grid
// awards count them, written as a table, JSON, GeoJSON or a map in SVG
// (grids_svg.hpp). The scan reads the log (nothing of it written) and hands
// each record to the counts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "logs/adif_grids.hpp"
#include "logs/adif_scan.hpp"
#include "logs/grids_svg.hpp"
#include "options/options.hpp"
#include "process/streams.hpp"

namespace wwl {

struct GridsRequest {
    bool grids = false;
    std::string_view given;  // the first option of the counts given but --grids
    std::string_view band;
    bool confirmed = false;
    std::string_view from;
    std::string_view radius;
    bool json = false;
    bool geojson = false;
    bool svg = false;           // --svg: the map,
    std::string_view svg_path;  // into this file ("-": the standard output)
    bool wanted() const { return grids || !given.empty(); }
};

// Takes `argument` when it is an option of the counts.
bool take_grids_option(const Argument& argument, GridsRequest& request);

// The counts' options from the request and the scan's (its --station); a
// usage error's text when they go not together, else empty.
std::string read_grids_request(const GridsRequest& request, const AdifOptions& scan,
                               GridOptions& options);

// The counts as the command writes them: `from` the place of --from, as given.
std::string grids_table(const GridTotals& totals, const GridOptions& options,
                        std::string_view from);
std::string grids_json(const GridTotals& totals, const GridOptions& options, std::string_view from);
std::string grids_geojson(const GridTotals& totals, const GridOptions& options);

// The squares the map of --svg shows.
std::vector<MapSquare> grids_map(const GridTotals& totals, const GridOptions& options);

// Writes the counts as the request asks: with --svg FILE the table to the
// standard output and the map into FILE; the exit status, 1 when FILE
// cannot be written.
int write_grids(const GridTotals& totals, const GridOptions& options, const GridsRequest& request,
                const StandardStreams& streams, int status);

}  // namespace wwl
