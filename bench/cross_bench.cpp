// The cross-check of a whole contest: 1,000 logs of 1,000 QSOs each,
// generated with errors planted (busted numbers, locators and calls, times
// out of tolerance, QSOs one side did not log, a unique in each log). Timed
// beside the reading of the same logs alone; the peak memory of the process
// per QSO is its counter.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "logs/edi_cross.hpp"

namespace wwl::bench {

namespace {

constexpr int kStations = 1000;

// The calls count in base 26, so each station has its own: station 700 gives 700 / 676 + 1 = 2,
// then A and Y, hence DL2XAY.
std::string call_of(int station) {
    char text[16];
    std::snprintf(text, sizeof text, "DL%dX%c%c", station / 676 + 1, 'A' + station / 26 % 26,
                  'A' + station % 26);
    return text;
}

// The two digits and the fifth character carry the station number, so no two stations below 2400
// share a locator: 257 gives JO75cr.
std::string locator_of(int station) {
    std::string l = "JO";
    l += static_cast<char>('0' + station % 10);
    l += static_cast<char>('0' + station / 10 % 10);
    l += static_cast<char>('a' + station / 100 % 24);
    l += static_cast<char>('a' + station % 24);
    return l;
}

// Every station works every other once, and one station no log holds.
std::vector<std::string> generated_contest() {
    std::vector<std::string> logs(kStations);
    std::vector<int> serial(kStations, 0);
    for (int i = 0; i < kStations; ++i)
        logs[i] = "[REG1TEST;1]\r\nPCall=" + call_of(i) + "\r\nPWWLo=" + locator_of(i) +
                  "\r\nPBand=144 MHz\r\nPSect=SINGLE\r\nCToSc=100000\r\n[QSORecords;1000]\r\n";
    char line[160];
    const auto add = [&](int me, int other, int minute, int sent, int received,
                         const std::string& call, const std::string& locator) {
        std::snprintf(line, sizeof line, "240506;%02d%02d;%s;1;59;%03d;59;%03d;;%s;0;;N;N;\r\n",
                      minute / 60 % 24, minute % 60, call.c_str(), sent, received, locator.c_str());
        logs[me] += line;
        (void)other;
    };
    // Numbers each pair of stations once. The planted errors recur at different prime steps of
    // this number, so they spread over the logs and seldom fall on the same QSO; pair 0 meets
    // every condition.
    std::int64_t pair = 0;
    for (int i = 0; i < kStations; ++i)
        for (int j = i + 1; j < kStations; ++j, ++pair) {
            // Seven minutes on for each pair, round a day of 1440: pair 1000 falls at 7000 % 1440
            // = 1240, written as 2040.
            const int minute = static_cast<int>((pair * 7) % 1440);
            // Both serials advance before any error is chosen, so a QSO left out of j's log leaves
            // a gap in its numbers and the later ones still agree with i's log.
            const int a = ++serial[i];
            const int b = ++serial[j];
            std::string call = call_of(j);
            // The changed call can be another station's own: DL1XAA becomes DL1XAZ, which is
            // station 25.
            if (pair % 101 == 0)
                call.back() = call.back() == 'Z' ? 'Y' : 'Z';  // busted call
            std::string locator = locator_of(j);
            if (pair % 89 == 0)
                locator[5] = locator[5] == 'a' ? 'b' : 'a';  // busted locator
            add(i, j, minute, a, pair % 97 == 0 ? b + 1 : b, call, locator);
            if (pair % 113 == 0)
                continue;  // not in j's log
            // On j's side only the time can be wrong. Thirty minutes late may pass midnight: 1430
            // becomes 1460, written as 0020 under the same date.
            add(j, i, pair % 83 == 0 ? minute + 30 : minute, b, a, call_of(i), locator_of(i));
        }
    // Each serial stands at 999 here, one for every other station, so the unique is sent as number
    // 1000.
    for (int i = 0; i < kStations; ++i) add(i, -1, 600, ++serial[i], 1, "YU9UNI", "KN04fr");
    return logs;
}

const std::vector<std::string>& contest() {
    static const std::vector<std::string> logs = generated_contest();
    return logs;
}

// The logs keep the order of the stations, so an index is also a station number. The bytes have to
// be in place before read_cross_log is called on the log.
std::vector<CrossLog> read_contest() {
    std::vector<CrossLog> logs(contest().size());
    std::string problem;
    for (std::size_t i = 0; i < logs.size(); ++i) {
        logs[i].name = call_of(static_cast<int>(i)) + ".edi";
        logs[i].bytes = contest()[i];
        read_cross_log(logs[i], problem);
    }
    return logs;
}

// Counts what was read, not what was worked: 499,500 pairs and 1,000 uniques would make 1,000,000
// QSOs, but the 4,421 left out bring the lines written to 995,579.
std::int64_t qsos_of(const std::vector<CrossLog>& logs) {
    std::int64_t qsos = 0;
    for (const CrossLog& log : logs) qsos += static_cast<std::int64_t>(log.qsos.size());
    return qsos;
}

// Linux gives ru_maxrss in kilobytes, hence the 1024. It is the highest mark of the whole process
// so far and never falls, so whatever ran earlier counts too.
void set_memory(benchmark::State& state, std::int64_t qsos) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_bytes_per_qso"] =
        static_cast<double>(usage.ru_maxrss) * 1024.0 / static_cast<double>(qsos);
}

void BM_CrossReadLogsAlone(benchmark::State& state) {
    std::int64_t qsos = 0;
    for (auto _ : state) {
        const std::vector<CrossLog> logs = read_contest();
        qsos = qsos_of(logs);
        benchmark::DoNotOptimize(logs.data());
    }
    state.counters["qsos"] = static_cast<double>(qsos);
    state.SetItemsProcessed(state.iterations() * qsos);
}

void BM_CrossCheckContest(benchmark::State& state) {
    const std::vector<CrossLog> read = read_contest();
    const std::int64_t qsos = qsos_of(read);
    std::int64_t confirmed = 0;
    for (auto _ : state) {
        // cross_check is handed its logs by move, so each pass needs a fresh copy, made with the
        // clock stopped.
        state.PauseTiming();
        std::vector<CrossLog> logs = read;
        state.ResumeTiming();
        const CrossResults results = cross_check(std::move(logs), CrossRules{});
        // Started again in each pass, so the counter shows one cross-check and not the sum of
        // three.
        confirmed = 0;
        for (const StationResult& s : results.stations)
            confirmed += s.classes[static_cast<int>(QsoClass::confirmed)];
        benchmark::DoNotOptimize(results.stations.data());
    }
    state.counters["qsos"] = static_cast<double>(qsos);
    state.counters["confirmed"] = static_cast<double>(confirmed);
    state.SetItemsProcessed(state.iterations() * qsos);
    set_memory(state, qsos);
}

}  // namespace

BENCHMARK(BM_CrossReadLogsAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CrossCheckContest)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace wwl::bench
