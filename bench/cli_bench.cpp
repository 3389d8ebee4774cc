// The command line as it runs: its core one query at a time (a locator
// decoded to its centre, a position encoded, a distance line's geodesic and
// its kilometres written), and the batch mode as a whole
// process over 1,000,000 generated lines (every form of conversion, then the
// same with every fifth line a distance), its lines per second and its peak
// memory, which stays the same over 1 and 4 million lines.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "grid/geodesic.hpp"
#include "grid/maidenhead.hpp"
#include "process.hpp"
#include "text/decimal.hpp"

namespace wwl::bench {

namespace {

constexpr std::size_t kItems = 1 << 20;  // more than the caches hold, in a random order

// Locators of 2 to 12 characters, in either case.
const std::vector<std::string>& random_locators() {
    static const std::vector<std::string> locators = [] {
        std::mt19937 rng(73);
        std::vector<std::string> all(kItems);
        for (std::string& l : all) {
            const int length = 2 + 2 * static_cast<int>(rng() % 6);
            for (int p = 0; p < length; p += 2) {
                const int pair = p / 2;
                const int count = pair == 0 ? 18 : pair % 2 == 1 ? 10 : 24;
                const char first = pair % 2 == 1 ? '0' : (pair == 0 ? 'A' : 'a');
                l += static_cast<char>(first + static_cast<int>(rng() % count));
                l += static_cast<char>(first + static_cast<int>(rng() % count));
            }
        }
        return all;
    }();
    return locators;
}

const std::vector<GeodeticPoint>& random_points() {
    static const std::vector<GeodeticPoint> points = [] {
        std::mt19937 rng(1221);
        std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180);
        std::vector<GeodeticPoint> all(kItems);
        for (GeodeticPoint& p : all) p = {lat(rng), lon(rng)};
        return all;
    }();
    return points;
}

void BM_CliDecodeCentre(benchmark::State& state) {
    const std::vector<std::string>& locators = random_locators();
    std::size_t i = 0;
    for (auto _ : state) {
        MaidenheadCell cell;
        decode_maidenhead(locators[i++ & (kItems - 1)], cell);
        benchmark::DoNotOptimize(maidenhead_centre(cell));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CliDecodeCentre);

void BM_CliEncode(benchmark::State& state) {
    const std::vector<GeodeticPoint>& points = random_points();
    std::size_t i = 0;
    char out[kMaxMaidenheadLength];
    for (auto _ : state) {
        encode_maidenhead(points[i++ & (kItems - 1)], 6, out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CliEncode);

// The centres of random six-character locators, as a distance line of the
// batch has them: each pair of neighbours is one line.
const std::vector<GeodeticPoint>& random_centres() {
    static const std::vector<GeodeticPoint> centres = [] {
        std::mt19937 rng(1975);
        std::vector<GeodeticPoint> all(kItems + 1);
        for (GeodeticPoint& p : all) {
            std::string locator;
            for (const int count : {18, 18, 10, 10, 24, 24}) {
                const char first = count == 18 ? 'A' : count == 10 ? '0' : 'a';
                locator += static_cast<char>(first + static_cast<int>(rng() % count));
            }
            MaidenheadCell cell;
            decode_maidenhead(locator, cell);
            p = maidenhead_centre(cell);
        }
        return all;
    }();
    return centres;
}

// The geodesic between random pairs of centres through `solve`.
void time_distance_solve(benchmark::State& state,
                         bool (*solve)(const GeodeticPoint&, const GeodeticPoint&, GeodesicPath&)) {
    if (!geodesic_available()) {
        state.SkipWithError("built without GeographicLib");
        return;
    }
    const std::vector<GeodeticPoint>& centres = random_centres();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t at = i++ & (kItems - 1);
        GeodesicPath path;
        solve(centres[at], centres[at + 1], path);
        benchmark::DoNotOptimize(path);
    }
    state.SetItemsProcessed(state.iterations());
}

// A distance line's path as the program solves it: the quick solver, and
// GeographicLib where that cannot answer.
void BM_CliDistanceSolve(benchmark::State& state) {
    time_distance_solve(state, solve_geodesic);
}
BENCHMARK(BM_CliDistanceSolve);

// The same with GeographicLib alone, as the quick solver's fallback.
void BM_CliDistanceSolveExactly(benchmark::State& state) {
    time_distance_solve(state, solve_geodesic_exactly);
}
BENCHMARK(BM_CliDistanceSolveExactly);

// A distance in km to the metre, as a distance line writes it.
void BM_CliWriteKm(benchmark::State& state) {
    std::mt19937 rng(40075);
    std::uniform_real_distribution<double> km(0, 40075);
    std::vector<double> values(kItems);
    for (double& v : values) v = km(rng);
    std::size_t i = 0;
    char text[kDecimalRoom];
    for (auto _ : state) {
        benchmark::DoNotOptimize(write_fixed(text, values[i++ & (kItems - 1)], 3));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CliWriteKm);

// `wwlocator - < FILE > /dev/null`, the whole process.
void BM_CliBatchProgram(benchmark::State& state) {
    const long lines = state.range(0);
    const QueryFile file(lines, state.range(1) != 0);
    double seconds = 0;
    for (auto _ : state) {
        const ProcessRun run = run_program({"-"}, file.path());
        if (!run.ran) {
            state.SkipWithError("the program refused a line");
            return;
        }
        state.SetIterationTime(run.seconds);
        seconds += run.seconds;
    }
    state.counters["lines_per_second"] =
        static_cast<double>(lines) * static_cast<double>(state.iterations()) / seconds;
}
BENCHMARK(BM_CliBatchProgram)
    ->ArgNames({"lines", "distances"})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Its peak resident memory, the program's own (see process.hpp).
void BM_CliBatchMemory(benchmark::State& state) {
    const long lines = state.range(0);
    const QueryFile file(lines, true);
    long peak_kb = 0;
    for (auto _ : state) {
        const ProcessRun run = run_program({"-"}, file.path());
        if (!run.ran) {
            state.SkipWithError("the program refused a line");
            return;
        }
        peak_kb = run.peak_kb;
    }
    state.counters["peak_rss_kb"] = static_cast<double>(peak_kb);
}
BENCHMARK(BM_CliBatchMemory)
    ->ArgName("lines")
    ->Arg(1000000)
    ->Arg(4000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

}  // namespace wwl::bench
