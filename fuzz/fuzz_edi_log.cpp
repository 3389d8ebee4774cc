// The REG1TEST scan on arbitrary input. No crash, no hang, no undefined
// behaviour; a log with nothing to change is written back byte for byte; and
// the log written with the computed values has nothing more to change. The
// input cut at each NUL byte into a few logs is cross-checked too: a QSO
// confirmed is matched back by the QSO that confirms it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "logs/edi_cross.hpp"
#include "logs/edi_scan.hpp"

namespace {

constexpr std::size_t kMostLogs = 4;

void cross_check_pieces(std::string_view input) {
    std::vector<wwl::CrossLog> logs;
    while (!input.empty() && logs.size() < kMostLogs) {
        const std::size_t cut = input.find('\0');
        wwl::CrossLog log;
        log.name = std::to_string(logs.size());
        log.bytes = std::string(input.substr(0, cut));
        std::string problem;
        if (wwl::read_cross_log(log, problem))
            logs.push_back(std::move(log));
        input.remove_prefix(cut == std::string_view::npos ? input.size() : cut + 1);
    }
    const wwl::CrossResults results = wwl::cross_check(std::move(logs), wwl::CrossRules{});
    for (std::size_t l = 0; l < results.logs.size(); ++l)
        for (std::size_t q = 0; q < results.verdicts[l].size(); ++q) {
            const wwl::QsoVerdict& v = results.verdicts[l][q];
            if (v.kind != wwl::QsoClass::confirmed)
                continue;
            const wwl::QsoVerdict& back = results.verdicts[v.other_log][v.other_qso];
            if (back.other_log != l || back.other_qso != q)
                std::abort();
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view log(reinterpret_cast<const char*>(data), size);
    cross_check_pieces(log);
    std::string err;
    wwl::LogSink err_sink{-1, &err, true, {}};
    std::string fixed;
    wwl::EdiTotals totals;
    wwl::run_edi_scan(log, err_sink, fixed, totals);
    if (!totals.readable)
        return 0;
    if (totals.changed == 0 && fixed != log)
        std::abort();
    std::string fixed_again;
    wwl::run_edi_scan(fixed, err_sink, fixed_again, totals);
    if (!totals.readable || totals.changed != 0 || fixed_again != fixed)
        std::abort();
    return 0;
}
