// Time to the first screen: the built program started on a pseudo-terminal
// of 80x25, timed from its exec until the first menu's prompt has arrived
// whole. The clock starts in the child, just before the exec: the fork of
// this benchmark, whose other rows hold hundreds of megabytes, is not the
// program's time.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

namespace wwl::bench {

namespace {

using Clock = std::chrono::steady_clock;

// The prompt and its input marker; the marker's blank goes out with the rest
// of the row, as one erase.
constexpr std::string_view kFirstPrompt = "Coordenadas --> WW Locator    (S) ?";
constexpr auto kArrivalLimit = std::chrono::seconds(10);
constexpr auto kExitLimit = std::chrono::seconds(5);

// Reads what the program writes until the prompt is among it; false when it
// did not come within the limit or the program closed its side.
bool wait_for_prompt(int master, Clock::time_point start) {
    std::string seen;
    char buffer[4096];
    while (seen.find(kFirstPrompt) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            start + kArrivalLimit - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left.count())) <= 0)
            continue;
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

// SIGTERM gives the terminal back and ends the program; one that does not
// end in time is killed.
void stop_program(pid_t pid) {
    kill(pid, SIGTERM);
    const auto until = Clock::now() + kExitLimit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() >= until) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return;
        }
        usleep(1000);
    }
}

// The seconds to the first prompt, or a negative value when it never came.
double time_first_screen() {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    void* shared = mmap(nullptr, sizeof(Clock::time_point), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED)
        return -1;
    auto* exec_time = new (shared) Clock::time_point(Clock::now());
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) {
        munmap(shared, sizeof(Clock::time_point));
        return -1;
    }
    if (pid == 0) {
        setenv("TERM", "xterm", 1);  // the terminal back end, whatever TERM the bench ran with
        *exec_time = Clock::now();
        execl(WWLOCATOR_BINARY, WWLOCATOR_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    const Clock::time_point start = Clock::now();
    const bool arrived = wait_for_prompt(master, start);
    const double seconds = std::chrono::duration<double>(Clock::now() - *exec_time).count();
    munmap(shared, sizeof(Clock::time_point));
    stop_program(pid);
    close(master);
    return arrived ? seconds : -1;
}

void BM_TimeToFirstScreen(benchmark::State& state) {
    for (auto _ : state) {
        const double seconds = time_first_screen();
        if (seconds < 0) {
            state.SkipWithError("the first menu's prompt did not arrive");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_TimeToFirstScreen)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace wwl::bench
