// What goes down the line: whole sessions through the screen model and the
// renderer, timed, with the bytes they send as counters.
#include <benchmark/benchmark.h>

#include <string>

#include "line_meter.hpp"
#include "sessions.hpp"

namespace wwl::bench {

namespace {

LineFigures metered(std::string_view typed, TerminalSize size) {
    MeteredBackend backend(typed, size);
    run_session(backend);
    return figures_of(backend);
}

void set_session_counters(benchmark::State& state, const LineFigures& f) {
    state.counters["bytes"] = static_cast<double>(f.total_bytes);
    state.counters["updates"] = static_cast<double>(f.updates);
    state.counters["printed"] = static_cast<double>(f.printed);
    state.counters["printed_non_blank"] = static_cast<double>(f.printed_non_blank);
    state.counters["bytes_per_printed"] =
        static_cast<double>(f.total_bytes) / static_cast<double>(f.printed);
}

void set_echo_counters(benchmark::State& state, const LineFigures& f) {
    state.counters["typed_chars"] = static_cast<double>(f.typed_characters);
    state.counters["bytes_per_char"] =
        static_cast<double>(f.echo_bytes) / static_cast<double>(f.typed_characters);
    state.counters["echo_max"] = static_cast<double>(f.echo_max);
    state.counters["echo_over_1"] = static_cast<double>(f.echo_over_one);
}

// A scrolling update also draws the rows that came in; a fresh terminal
// would need the whole screen drawn instead.
void set_scroll_counters(benchmark::State& state, const LineFigures& f) {
    const double scrolls = static_cast<double>(f.scrolls);
    const double updates = static_cast<double>(f.scroll_updates);
    state.counters["rows_scrolled"] = scrolls;
    state.counters["bytes_per_row_scrolled"] = static_cast<double>(f.scroll_update_bytes) / scrolls;
    state.counters["scroll_update_bytes"] = static_cast<double>(f.scroll_update_bytes) / updates;
    state.counters["redraw_bytes"] = static_cast<double>(f.redraw_bytes) / updates;
}

// A whole session: what it sent against what the screens show, and the
// bytes per typed character.
void BM_Session(benchmark::State& state, const std::string& typed) {
    LineFigures f;
    for (auto _ : state) f = metered(typed, {kRows, kColumns});
    set_session_counters(state, f);
    set_echo_counters(state, f);
}
// The typical run: one conversion each way.
BENCHMARK_CAPTURE(BM_Session, conversion, std::string(kConversionSession))
    ->Unit(benchmark::kMicrosecond);
// An operator at work, mistakes and refusals included.
BENCHMARK_CAPTURE(BM_Session, typing, std::string(kTypingSession))->Unit(benchmark::kMicrosecond);
// The operator who only looks locators up.
BENCHMARK_CAPTURE(BM_Session, locators, locator_session(8))->Unit(benchmark::kMicrosecond);

// Refusals that run the screen past row 24: the terminal scrolls, on a
// terminal of 25 rows within the region of rows 1 to 24, on one of 24 rows
// by a line feed on its last row.
void BM_ScrollingSession(benchmark::State& state) {
    const TerminalSize size{static_cast<int>(state.range(0)), kColumns};
    const std::string typed = scrolling_session();
    LineFigures f;
    for (auto _ : state) f = metered(typed, size);
    set_scroll_counters(state, f);
    set_echo_counters(state, f);
}
BENCHMARK(BM_ScrollingSession)
    ->ArgName("rows")
    ->Arg(kRows)
    ->Arg(kScrollRows)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace wwl::bench
