// The benchmarks, then the updates behind the line figures: which typed
// characters cost more than the character itself, and what a scroll sends.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#include "line_meter.hpp"
#include "sessions.hpp"

namespace {

void print_echo_costs(std::string_view title, std::string_view typed) {
    wwl::bench::MeteredBackend backend(typed);
    wwl::bench::run_session(backend);
    std::map<std::size_t, int> by_cost;
    for (const wwl::bench::Update& u : backend.updates())
        if (u.after && u.after->code == wwl::KeyCode::character)
            ++by_cost[u.bytes.size()];
    std::fprintf(stderr, "\nEcho of each typed character, %.*s:\n", static_cast<int>(title.size()),
                 title.data());
    for (const auto& [bytes, count] : by_cost)
        std::fprintf(stderr, "  %3zu byte(s): %d character(s)\n", bytes, count);
    for (const wwl::bench::Update& u : backend.updates())
        if (u.after && u.after->code == wwl::KeyCode::character && u.bytes.size() > 1)
            std::fprintf(stderr, "  %s\n", wwl::bench::describe(u).c_str());
}

// One update that scrolled, as it goes down the line.
void print_scroll_sample(int rows) {
    wwl::bench::MeteredBackend backend(wwl::bench::scrolling_session(), {rows, wwl::kColumns});
    wwl::bench::run_session(backend);
    for (const wwl::bench::Update& u : backend.updates())
        if (u.scrolls > 0) {
            std::fprintf(
                stderr,
                "\nA refusal that scrolls, on a terminal of %d rows (%d rows scrolled):\n  %s\n",
                rows, static_cast<int>(u.scrolls), wwl::bench::describe(u).c_str());
            return;
        }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    print_echo_costs("typing session", wwl::bench::kTypingSession);
    print_echo_costs("locator session", wwl::bench::locator_session(8));
    print_scroll_sample(wwl::kRows);
    print_scroll_sample(wwl::kScrollRows);
    return 0;
}
