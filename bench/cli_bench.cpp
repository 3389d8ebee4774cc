// The command line's batch mode: lines per second over 1,000,000 generated
// mixed lines (locators of 2 to 10 characters, positions in decimal degrees,
// with hemisphere letters and as degrees:minutes:seconds), answered in this
// process; and the built program's peak memory over 1 and 4 million lines,
// which stays the same.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/batch.hpp"

namespace wwl::bench {

namespace {

// A file of `lines` queries, written once and kept for the run.
std::string query_file(long lines) {
    const std::string path = "/tmp/wwlocator_cli_bench_" + std::to_string(getpid()) + "_" +
                             std::to_string(lines) + ".txt";
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr)
        return {};
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    static const char* const kSubsquare = "abcdefghijklmnopqrstuvwx";
    for (long i = 0; i < lines; ++i) {
        switch (i % 4) {
            case 0: {  // a locator of 2 to 10 characters
                char l[11] = {};
                const int length = 2 + 2 * static_cast<int>(next(5));
                l[0] = static_cast<char>('A' + next(18));
                l[1] = static_cast<char>('A' + next(18));
                for (int p = 2; p < length; p += 2) {
                    const bool digits = (p / 2) % 2 == 1;
                    l[p] = digits ? static_cast<char>('0' + next(10)) : kSubsquare[next(24)];
                    l[p + 1] = digits ? static_cast<char>('0' + next(10)) : kSubsquare[next(24)];
                }
                std::fprintf(file, "%s\n", l);
                break;
            }
            case 1:  // decimal degrees, signed
                std::fprintf(file, "%.6f %.6f\n", next(180000000) / 1e6 - 90,
                             next(360000000) / 1e6 - 180);
                break;
            case 2:  // with hemisphere letters
                std::fprintf(file, "%.4f%c %.4f%c\n", next(900000) / 1e4, next(2) ? 'N' : 'S',
                             next(1800000) / 1e4, next(2) ? 'E' : 'W');
                break;
            default:  // degrees:minutes:seconds
                std::fprintf(file, "%u:%02u:%02u%c %u:%02u:%02u%c\n", next(90), next(60), next(60),
                             next(2) ? 'N' : 'S', next(180), next(60), next(60),
                             next(2) ? 'E' : 'W');
                break;
        }
    }
    std::fclose(file);
    return path;
}

void BM_CliBatch(benchmark::State& state) {
    const long lines = state.range(0);
    const std::string path = query_file(lines);
    const int in = open(path.c_str(), O_RDONLY);
    const int null = open("/dev/null", O_WRONLY);
    if (in < 0 || null < 0) {
        state.SkipWithError("no query file");
        return;
    }
    for (auto _ : state) {
        lseek(in, 0, SEEK_SET);
        benchmark::DoNotOptimize(
            run_batch(in, null, null, AnswerOptions{.precision = 6, .one_line = true}));
    }
    state.counters["lines_per_second"] =
        benchmark::Counter(static_cast<double>(lines) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    close(in);
    close(null);
    unlink(path.c_str());
}
BENCHMARK(BM_CliBatch)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The built program, `wwlocator -`, over a file of queries to /dev/null:
// its peak resident memory.
void BM_CliBatchMemory(benchmark::State& state) {
    const long lines = state.range(0);
    const std::string path = query_file(lines);
    long peak_kb = 0;
    for (auto _ : state) {
        const pid_t pid = fork();
        if (pid == 0) {
            const int in = open(path.c_str(), O_RDONLY);
            const int null = open("/dev/null", O_WRONLY);
            dup2(in, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execl(WWLOCATOR_BINARY, WWLOCATOR_BINARY, "-", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        peak_kb = usage.ru_maxrss;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("the program refused a line");
    }
    state.counters["peak_rss_kb"] = static_cast<double>(peak_kb);
    state.counters["lines"] = static_cast<double>(lines);
    unlink(path.c_str());
}
BENCHMARK(BM_CliBatchMemory)
    ->Arg(1000000)
    ->Arg(4000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

}  // namespace wwl::bench
