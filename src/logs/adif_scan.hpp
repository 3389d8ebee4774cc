// The ADIF scan: reads an ADI log as it streams in, one record at a time,
// and writes it back with DISTANCE filled in and locators of 10 or 12
// characters split into GRIDSQUARE and GRIDSQUARE_EXT, every other byte as
// it came; findings go to the error sink, one line each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "grid/maidenhead.hpp"
#include "logs/adif.hpp"
#include "logs/adif_grids.hpp"
#include "logs/log_io.hpp"

namespace wwl {

struct AdifOptions {
    bool check = false;  // no log written: findings and a summary
    bool fix = false;    // a DISTANCE that disagrees is replaced
    bool has_station = false;
    MaidenheadCell station;  // --station, for records without MY_GRIDSQUARE
    // A record longer is written as it came, and reported.
    std::size_t longest_record = kAdifLongestItem;
    GridCounter* grids = nullptr;  // --grids: each record counted there too
};

// The distinct squares (4 characters) worked on one band.
struct BandSquares {
    std::string band;  // as the log writes it, in lower case; empty: no BAND
    std::vector<bool> worked = std::vector<bool>(18 * 18 * 100);
    std::int64_t count = 0;
};

struct AdifTotals {
    std::int64_t records = 0;
    std::int64_t located = 0;  // records with a valid GRIDSQUARE
    std::int64_t changed = 0;  // records written otherwise than they came
    std::int64_t findings = 0;
    std::int64_t without_station = 0;  // records with a locator and no station to measure from
    std::vector<BandSquares> bands;
    double longest_km = -1;
    std::string longest_call;
    bool read_failed = false;
};

// Runs the scan from `in` to `out` (nothing written there with check) and
// `err`; the summary is the caller's.
void run_adif_scan(LogSource& in, LogSink& out, LogSink& err, const AdifOptions& options,
                   AdifTotals& totals);

// The summary of --check, one fact a line.
void write_adif_summary(const AdifTotals& totals, LogSink& out);

}  // namespace wwl
