// The ADIF scan over a generated log of 100,000 QSOs (each with its own and
// the worked station's locator, some of 10 characters, a band and a mode):
// the records per second in this process, and the built program's time and
// peak memory over logs of 100,000 and 400,000 QSOs, which stays the same;
// and over one record of 100 MB and of 1 GB through a pipe. The grid counts
// over 1,000,000 QSOs in this process, and `adif --grids` as a process over
// 250,000 and 1,000,000, its memory the same.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "logs/adif_grids.hpp"
#include "logs/adif_scan.hpp"
#include "process.hpp"

namespace wwl::bench {

namespace {

std::string generated_log(long qsos) {
    std::string log = "Generated for the benchmarks\n<ADIF_VER:5>3.1.4 <EOH>\n";
    std::uint32_t seed = 4242;
    const auto next = [&seed](std::uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    static const char* const kBands[] = {"160m", "80m", "40m", "20m", "15m", "10m", "6m", "2m"};
    const auto locator = [&next](int length) {
        std::string l;
        l += static_cast<char>('A' + next(18));
        l += static_cast<char>('A' + next(18));
        l += static_cast<char>('0' + next(10));
        l += static_cast<char>('0' + next(10));
        l += static_cast<char>('a' + next(24));
        l += static_cast<char>('a' + next(24));
        if (length == 10) {
            l += static_cast<char>('0' + next(10));
            l += static_cast<char>('0' + next(10));
            l += static_cast<char>('a' + next(24));
            l += static_cast<char>('a' + next(24));
        }
        return l;
    };
    char line[256];
    for (long i = 0; i < qsos; ++i) {
        const std::string grid = locator(i % 10 == 0 ? 10 : 6);
        std::snprintf(line, sizeof line,
                      "<CALL:6>K%05ld <QSO_DATE:8>2024%02u%02u <TIME_ON:4>%02u%02u <BAND:%zu>%s "
                      "<MODE:3>FT8 <MY_GRIDSQUARE:6>FN31pr <GRIDSQUARE:%zu>%s <EOR>\n",
                      i % 100000, 1 + next(12), 1 + next(28), next(24), next(60),
                      std::string(kBands[i % 8]).size(), kBands[i % 8], grid.size(), grid.c_str());
        log += line;
    }
    return log;
}

void BM_AdifScan(benchmark::State& state) {
    const std::string log = generated_log(state.range(0));
    std::string out;
    std::string err;
    for (auto _ : state) {
        out.clear();
        err.clear();
        LogSource in;
        in.memory = log;
        LogSink out_sink{-1, &out, false, {}};
        LogSink err_sink{-1, &err, true, {}};
        AdifTotals totals;
        run_adif_scan(in, out_sink, err_sink, AdifOptions{}, totals);
        if (totals.changed != state.range(0))
            state.SkipWithError("a record was not filled in");
    }
    state.counters["records_per_second"] = benchmark::Counter(
        static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AdifScan)->Arg(100000)->Unit(benchmark::kMillisecond);

// The grid counts alone, over a log in memory: a tenth of the QSOs from a
// rover on a line (VUCC_GRIDS), a third confirmed.
std::string grid_log(long qsos) {
    std::string log = generated_log(qsos);
    std::string marked;
    marked.reserve(log.size() + static_cast<std::size_t>(qsos) * 24);
    long record = 0;
    for (std::size_t at = 0;;) {
        const std::size_t end = log.find("<EOR>", at);
        if (end == std::string::npos) {
            marked.append(log, at, std::string::npos);
            break;
        }
        marked.append(log, at, end - at);
        if (record % 10 == 0)
            marked += "<VUCC_GRIDS:9>FN31,FN32 ";
        if (record % 3 == 0)
            marked += "<QSL_RCVD:1>Y ";
        marked += "<EOR>";
        at = end + 5;
        ++record;
    }
    return marked;
}

void BM_GridCounts(benchmark::State& state) {
    const std::string log = grid_log(state.range(0));
    for (auto _ : state) {
        GridCounter counter(GridOptions{});
        count_grids_in(log, counter);
        counter.finish();
        if (counter.totals().records != state.range(0))
            state.SkipWithError("a record was not counted");
    }
    state.counters["qsos_per_second"] = benchmark::Counter(
        static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GridCounts)->Arg(1000000)->Unit(benchmark::kMillisecond);

// `wwlocator adif ARGS FILE`, FILE the log given, as a whole process: its
// time and peak resident memory, for `qsos` QSOs.
void measure_adif_program(benchmark::State& state, std::vector<std::string> args,
                          const std::string& log, const char* name) {
    const std::string path =
        "/tmp/wwlocator_" + std::string(name) + "_bench_" + std::to_string(getpid()) + ".adi";
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) {
            state.SkipWithError("no log file");
            return;
        }
        std::fwrite(log.data(), 1, log.size(), file);
        std::fclose(file);
    }
    args.push_back(path);
    long peak_kb = 0;
    double seconds = 0;
    for (auto _ : state) {
        const ProcessRun run = run_program(args, "/dev/null");
        if (!run.ran)
            state.SkipWithError("the program reported findings");
        seconds = run.seconds;
        peak_kb = run.peak_kb;
    }
    state.counters["seconds"] = seconds;
    state.counters["peak_rss_kb"] = static_cast<double>(peak_kb);
    state.counters["qsos"] = static_cast<double>(state.range(0));
    unlink(path.c_str());
}

// `wwlocator adif --grids FILE`.
void BM_AdifGridsProgram(benchmark::State& state) {
    measure_adif_program(state, {"adif", "--grids"}, grid_log(state.range(0)), "grids");
}
BENCHMARK(BM_AdifGridsProgram)
    ->Arg(250000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// `wwlocator adif FILE > /dev/null`.
void BM_AdifProgram(benchmark::State& state) {
    measure_adif_program(state, {"adif"}, generated_log(state.range(0)), "logs");
}
BENCHMARK(BM_AdifProgram)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond)->Iterations(1);

// `... | wwlocator adif`: one record of a field of range(0) MB, longer than
// the longest record the scan reads, which it passes over as it came. The
// time goes with the size, and the memory stays under the longest record.
void BM_AdifPipeRecord(benchmark::State& state) {
    const std::int64_t bytes = state.range(0) * 1000000;
    const auto feed = [bytes](int fd) {
        const std::string head = "<CALL:2>AB <COMMENT:" + std::to_string(bytes) + ">";
        const std::string data(std::size_t{1} << 16, 'x');
        const auto put = [fd](const char* from, std::size_t size) {
            while (size > 0) {
                const ssize_t n = write(fd, from, size);
                if (n <= 0)
                    return false;
                from += n;
                size -= static_cast<std::size_t>(n);
            }
            return true;
        };
        if (!put(head.data(), head.size()))
            return;
        for (std::int64_t left = bytes; left > 0;) {
            const std::size_t size = left < static_cast<std::int64_t>(data.size())
                                         ? static_cast<std::size_t>(left)
                                         : data.size();
            if (!put(data.data(), size))
                return;
            left -= static_cast<std::int64_t>(size);
        }
        put(" <EOR>\n", 7);
    };
    long peak_kb = 0;
    double seconds = 0;
    for (auto _ : state) {
        const ProcessRun run = run_program_piped({"adif", "-"}, feed);
        if (run.exit_status != 1)
            state.SkipWithError("the program did not report the long record");
        seconds = run.seconds;
        peak_kb = run.peak_kb;
    }
    state.counters["seconds"] = seconds;
    state.counters["peak_rss_kb"] = static_cast<double>(peak_kb);
    state.counters["longest_record_kb"] = static_cast<double>(kAdifLongestItem / 1024);
}
BENCHMARK(BM_AdifPipeRecord)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

}  // namespace wwl::bench
