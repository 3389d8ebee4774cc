// The ADIF scan on arbitrary input. No crash, no hang, no undefined
// behaviour; the log comes out the same however the input is cut into
// pieces; a log with nothing to change comes out byte for byte as it came;
// and what the scan writes has nothing more to change. All of it with the
// longest record the scan reads, and with one short enough that the input
// holds records longer. The grid counts of the scan are those of the log
// counted whole in memory, however it is cut.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "logs/adif_scan.hpp"

namespace {

struct Run {
    std::string out;
    std::string err;
    wwl::AdifTotals totals;
};

// What two counts of a log's squares are compared by.
bool same_counts(const wwl::GridTotals& a, const wwl::GridTotals& b) {
    if (a.records != b.records || a.without_square != b.without_square ||
        a.bands.size() != b.bands.size())
        return false;
    for (std::size_t i = 0; i < a.bands.size(); ++i)
        if (a.bands[i].band != b.bands[i].band || a.bands[i].qsos != b.bands[i].qsos ||
            a.bands[i].state != b.bands[i].state || a.bands[i].locations != b.bands[i].locations)
            return false;
    return true;
}

Run run(std::string_view log, const wwl::AdifOptions& options, std::size_t chunk) {
    Run r;
    wwl::LogSource in;
    in.memory = log;
    in.chunk = chunk;
    wwl::LogSink out{-1, &r.out, false, {}};
    wwl::LogSink err{-1, &r.err, true, {}};
    wwl::run_adif_scan(in, out, err, options, r.totals);
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte: the size of the pieces, --fix, and a --station.
    const std::uint8_t control = data[0];
    const std::string_view log(reinterpret_cast<const char*>(data) + 1, size - 1);
    wwl::AdifOptions options;
    options.fix = (control & 0x40) != 0;
    if ((control & 0x80) != 0) {
        wwl::decode_maidenhead("JN45ab", options.station);
        options.has_station = true;
    }
    {
        wwl::GridOptions grid_options;
        grid_options.has_station = options.has_station;
        grid_options.station = options.station;
        wwl::GridCounter in_memory(grid_options), scanned(grid_options);
        wwl::count_grids_in(log, in_memory);
        wwl::AdifOptions counting = options;
        counting.check = true;
        counting.grids = &scanned;
        run(log, counting, 1 + (control & 0x3f));
        in_memory.finish();
        scanned.finish();
        if (!same_counts(in_memory.totals(), scanned.totals()))
            std::abort();
    }
    for (const std::size_t longest : {options.longest_record, std::size_t{16} + (control & 0x3f)}) {
        options.longest_record = longest;
        const Run whole = run(log, options, 0);
        const Run pieces = run(log, options, 1 + (control & 0x3f));
        if (pieces.out != whole.out || pieces.err != whole.err)
            std::abort();
        if (whole.totals.changed == 0 && whole.out != log)
            std::abort();
        const Run again = run(whole.out, options, 0);
        if (again.totals.changed != 0 || again.out != whole.out)
            std::abort();
    }
    return 0;
}
