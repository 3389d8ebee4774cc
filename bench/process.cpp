#include "process.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace wwl::bench {

namespace {

// The program with standard input from `in_fd`, which is closed here.
ProcessRun run_on(const std::vector<std::string>& args, int in_fd) {
    static int serial = 0;
    const std::string peak_file =
        "/tmp/wwlocator_bench_peak_" + std::to_string(getpid()) + "_" + std::to_string(++serial);
    const bool timed = access("/usr/bin/time", X_OK) == 0;
    std::vector<std::string> command;
    if (timed)
        command = {"/usr/bin/time", "-f", "%M", "-o", peak_file};
    command.push_back(WWLOCATOR_BINARY);
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);

    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (in_fd < 0 || null < 0)
            _exit(127);
        dup2(in_fd, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (in_fd >= 0)
        close(in_fd);
    int status = 0;
    waitpid(pid, &status, 0);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.ran = run.exit_status == 0;
    if (timed) {
        std::ifstream peak(peak_file);
        std::string line;
        while (std::getline(peak, line))  // the last line; a failing run says so first
            run.peak_kb = std::atol(line.c_str());
        std::remove(peak_file.c_str());
    }
    return run;
}

}  // namespace

ProcessRun run_program(const std::vector<std::string>& args, const std::string& input) {
    return run_on(args, open(input.c_str(), O_RDONLY));
}

ProcessRun run_program_piped(const std::vector<std::string>& args,
                             const std::function<void(int)>& feed) {
    int ends[2];
    if (pipe(ends) != 0)
        return ProcessRun{};
    const pid_t feeder = fork();
    if (feeder == 0) {
        close(ends[0]);
        feed(ends[1]);
        _exit(0);
    }
    close(ends[1]);
    const ProcessRun run = run_on(args, ends[0]);
    waitpid(feeder, nullptr, 0);
    return run;
}

QueryFile::QueryFile(long lines, bool distances)
    : path_("/tmp/wwlocator_bench_queries_" + std::to_string(getpid()) + "_" +
            std::to_string(lines) + (distances ? "_distances" : "") + ".txt") {
    std::FILE* file = std::fopen(path_.c_str(), "w");
    if (file == nullptr)
        return;
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t below) {
        seed = (seed * 1103515245u + 12345u) % 2147483648u;
        return (seed / 256) % below;
    };
    static const char* const kSubsquare = "abcdefghijklmnopqrstuvwx";
    const auto locator = [&](int length, char* l) {
        l[0] = static_cast<char>('A' + next(18));
        l[1] = static_cast<char>('A' + next(18));
        for (int p = 2; p < length; p += 2) {
            const bool digits = (p / 2) % 2 == 1;
            l[p] = digits ? static_cast<char>('0' + next(10)) : kSubsquare[next(24)];
            l[p + 1] = digits ? static_cast<char>('0' + next(10)) : kSubsquare[next(24)];
        }
        l[length] = '\0';
    };
    char from[13];
    char to[13];
    for (long i = 0; i < lines; ++i) {
        if (distances && i % 5 == 4) {
            locator(6, from);
            locator(6, to);
            std::fprintf(file, "%s %s\n", from, to);
            continue;
        }
        switch (i % 4) {
            case 0:
                locator(2 + 2 * static_cast<int>(next(5)), from);
                std::fprintf(file, "%s\n", from);
                break;
            case 1: {
                const double lat = next(180000000) / 1e6 - 90;
                std::fprintf(file, "%.6f %.6f\n", lat, next(360000000) / 1e6 - 180);
                break;
            }
            case 2: {
                const double lat = next(900000) / 1e4;
                const char ns = next(2) ? 'N' : 'S';
                const double lon = next(1800000) / 1e4;
                std::fprintf(file, "%.4f%c %.4f%c\n", lat, ns, lon, next(2) ? 'E' : 'W');
                break;
            }
            default: {
                const unsigned d = next(90), m = next(60), s = next(60);
                const char ns = next(2) ? 'N' : 'S';
                const unsigned ld = next(180), lm = next(60), ls = next(60);
                std::fprintf(file, "%u:%02u:%02u%c %u:%02u:%02u%c\n", d, m, s, ns, ld, lm, ls,
                             next(2) ? 'E' : 'W');
                break;
            }
        }
    }
    std::fclose(file);
}

QueryFile::~QueryFile() {
    std::remove(path_.c_str());
}

}  // namespace wwl::bench
