#include "rotator/rotctld.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "support/process.hpp"
#include "support/programs.hpp"

namespace wwl::test {

namespace {

bool takes_connection(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool taken = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return taken;
}

}  // namespace

bool rotctld_available() {
    return found_on_path("rotctld") != "rotctld" && found_on_path("rotctl") != "rotctl";
}

RotctldServer::RotctldServer(int port_number, const std::string& config, const std::string& log)
    : port(port_number) {
    const std::string rotctld = found_on_path("rotctld");
    const std::string port_text = std::to_string(port);
    std::vector<const char*> args = {"rotctld",        "-m", "1", "-T", "127.0.0.1", "-t",
                                     port_text.c_str()};
    if (!config.empty()) {
        args.push_back("-C");
        args.push_back(config.c_str());
    }
    if (!log.empty()) {
        args.push_back("-vvvv");
        args.push_back("-Z");
    }
    args.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        const int null = open("/dev/null", O_RDWR);
        const int errors =
            log.empty() ? null : open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(errors, STDERR_FILENO);
        execv(rotctld.c_str(), const_cast<char* const*>(args.data()));
        _exit(127);
    }
}

RotctldServer::~RotctldServer() {
    stop();
}

bool RotctldServer::wait_listening() {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!takes_connection(port)) {
        int raw = 0;
        if (pid_ <= 0 || waitpid(pid_, &raw, WNOHANG) == pid_ ||
            std::chrono::steady_clock::now() > deadline)
            return false;
        poll(nullptr, 0, 20);
    }
    return true;
}

void RotctldServer::stop() {
    if (pid_ <= 0)
        return;
    kill(pid_, SIGKILL);
    int raw = 0;
    waitpid(pid_, &raw, 0);
    pid_ = -1;
}

std::optional<double> rotator_azimuth(const RotctldServer& server) {
    const ProcessResult r =
        run_program(found_on_path("rotctl"), {"-m", "2", "-r", server.address(), "p"}, "", 30);
    if (r.exit_status != 0)
        return std::nullopt;
    char* end = nullptr;
    const double azimuth = std::strtod(r.output.c_str(), &end);
    if (end == r.output.c_str())
        return std::nullopt;
    return azimuth;
}

std::vector<LoggedTurn> logged_turns(const std::string& log) {
    // "2027-01-03T11:23:55.462628-0000: rot_set_position called az=20.00 el=0.00"
    std::vector<LoggedTurn> turns;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        const std::size_t called = line.find(": rot_set_position called az=");
        const std::size_t time = line.find('T');
        if (called == std::string::npos || time == std::string::npos || time > called)
            continue;
        int hours = 0;
        int minutes = 0;
        double seconds = 0;
        if (std::sscanf(line.c_str() + time + 1, "%d:%d:%lf", &hours, &minutes, &seconds) != 3)
            continue;
        const double azimuth = std::strtod(line.c_str() + line.find("az=", called) + 3, nullptr);
        turns.push_back({hours * 3600.0 + minutes * 60.0 + seconds, azimuth});
    }
    return turns;
}

}  // namespace wwl::test
