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

#include <cstdlib>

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

RotctldServer::RotctldServer(int port_number, const std::string& config) : port(port_number) {
    const std::string rotctld = found_on_path("rotctld");
    const std::string port_text = std::to_string(port);
    pid_ = fork();
    if (pid_ == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        if (config.empty())
            execl(rotctld.c_str(), "rotctld", "-m", "1", "-T", "127.0.0.1", "-t", port_text.c_str(),
                  static_cast<char*>(nullptr));
        else
            execl(rotctld.c_str(), "rotctld", "-m", "1", "-T", "127.0.0.1", "-t", port_text.c_str(),
                  "-C", config.c_str(), static_cast<char*>(nullptr));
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

}  // namespace wwl::test
