// The page's Grids tab: `wwlocator adif --grids` on a log that the page
// holds in memory, in a module of its own that the page loads when the tab
// is first opened. Built with Emscripten only.
//
// The page puts the log's bytes into this module's memory and calls
// wwl_grids() with them and the options the tab offers, as the command's
// --band, --confirmed, --from and --radius take them; wwl_grids_answer() then
// holds what `adif --grids --json` would write (the page draws its table and
// its map from the JSON), or the message of an option refused.
#include <emscripten/emscripten.h>

#include <string>
#include <string_view>
#include <utility>

#include "logs/adif_grids.hpp"
#include "logs/adif_scan.hpp"
#include "logs/grids_command.hpp"
#include "process/exit_status.hpp"

namespace {

std::string answer;

}  // namespace

// Counts the ADI log of `log_length` bytes at `log` and gives the exit
// status: 0 counted, 2 an option refused. `values` holds the values of
// --band, --from and --radius, in this order, each ended by a NUL (an
// empty one: the option not given); `confirmed` is --confirmed.
extern "C" EMSCRIPTEN_KEEPALIVE int wwl_grids(const char* log, int log_length, const char* values,
                                              int values_length, int confirmed) {
    std::string_view rest(values, static_cast<std::size_t>(values_length));
    std::string_view fields[3];
    for (std::string_view& field : fields) {
        const std::size_t end = rest.find('\0');
        field = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    wwl::GridsRequest request;
    request.grids = true;
    request.band = fields[0];
    request.from = fields[1];
    request.radius = fields[2];
    request.confirmed = confirmed != 0;
    request.json = true;
    wwl::GridOptions options;
    std::string fault = wwl::read_grids_request(request, wwl::AdifOptions{}, options);
    if (!fault.empty()) {
        answer = std::move(fault);
        return wwl::kExitUsage;
    }
    wwl::GridCounter counter(options);
    wwl::count_grids_in(std::string_view(log, static_cast<std::size_t>(log_length)), counter);
    counter.finish();
    answer = wwl::grids_json(counter.totals(), options, request.from);
    return wwl::kExitDone;
}

// The last answer of wwl_grids(), and its length in bytes.
extern "C" EMSCRIPTEN_KEEPALIVE const char* wwl_grids_answer() {
    return answer.data();
}

extern "C" EMSCRIPTEN_KEEPALIVE int wwl_grids_answer_length() {
    return static_cast<int>(answer.size());
}
