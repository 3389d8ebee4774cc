// The REG1TEST scan on arbitrary input. No crash, no hang, no undefined
// behaviour; a log with nothing to change is written back byte for byte; and
// the log written with the computed values has nothing more to change.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "logs/edi_scan.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view log(reinterpret_cast<const char*>(data), size);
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
