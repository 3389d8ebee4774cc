// The REG1TEST scan: recomputes each QSO's points by the contest rule, the
// header's claimed totals (CQSOs, CQSOP, CToSc) and best DX (CODXC), and
// reports what the log claims otherwise; it can write the log again with
// the computed values in place of the claimed ones, every other byte as it
// was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "logs/log_io.hpp"

namespace wwl {

struct EdiTotals {
    bool readable = false;  // a REG1TEST log with a station locator
    std::string problem;    // why not, as a message
    std::int64_t qsos = 0;
    std::int64_t valid = 0;           // neither duplicates nor with a bad locator
    std::int64_t claimed_points = 0;  // the sum of the QSO lines' QSO-Points
    std::string header_points;        // what CQSOP claims; empty: none
    std::int64_t computed_points = 0;
    std::int64_t claimed_score = 0;
    std::int64_t computed_score = 0;
    std::string best_call;  // empty: no valid QSO
    std::string best_locator;
    std::int64_t best_km = 0;
    std::int64_t findings = 0;
    std::int64_t changed = 0;  // values `fixed` holds otherwise than the log
};

// Reads the whole log `bytes`; findings go to `err`. `fixed` gets the log
// with the computed values.
void run_edi_scan(std::string_view bytes, LogSink& err, std::string& fixed, EdiTotals& totals);

void write_edi_summary(const EdiTotals& totals, LogSink& out);

}  // namespace wwl
