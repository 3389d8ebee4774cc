#include "gps/gpsfake.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace wwl::test {

namespace {

bool on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0)
            return true;
    return false;
}

// Whether the kernel's table of TCP sockets holds one listening on `port`.
bool listening_on(int port) {
    char local[16];
    std::snprintf(local, sizeof local, ":%04X", port);
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream in(table);
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            std::string slot, address, remote, state;
            fields >> slot >> address >> remote >> state;
            if (state == "0A" && address.size() > 5 && address.ends_with(local))
                return true;
        }
    }
    return false;
}

}  // namespace

bool gpsfake_available() {
    return on_path("gpsfake") && (on_path("gpsd") || access("/usr/sbin/gpsd", X_OK) == 0);
}

int unused_port() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

GpsFake::GpsFake(const std::string& log, double cycle, int port_number) : port(port_number) {
    const std::string cycle_text = std::to_string(cycle);
    const std::string port_text = std::to_string(port);
    std::string folder = (std::filesystem::temp_directory_path() / "wwl-gpsfake-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr)
        return;
    folder_ = folder;
    pid_ = fork();
    if (pid_ == 0) {
        setpgid(0, 0);  // gpsfake and its gpsd end together
        // gpsfake's control socket (gpsfake-PID.sock) goes in TMPDIR: a gpsd
        // killed outright leaves it behind.
        setenv("TMPDIR", folder_.c_str(), 1);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execlp("gpsfake", "gpsfake", "-1", "-q", "-P", port_text.c_str(), "-c", cycle_text.c_str(),
               log.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid_ > 0)
        setpgid(pid_, pid_);
}

GpsFake::~GpsFake() {
    stop();
}

bool GpsFake::wait_listening() {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!listening_on(port)) {
        int raw = 0;
        if (pid_ <= 0 || waitpid(pid_, &raw, WNOHANG) == pid_ ||
            std::chrono::steady_clock::now() > deadline)
            return false;
        poll(nullptr, 0, 20);
    }
    return true;
}

void GpsFake::stop() {
    if (pid_ > 0) {
        kill(-pid_, SIGTERM);
        // gpsfake ends with its gpsd, or else it is killed with what it left.
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        int raw = 0;
        while (waitpid(pid_, &raw, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(-pid_, SIGKILL);
                waitpid(pid_, &raw, 0);
                break;
            }
            poll(nullptr, 0, 20);
        }
        kill(-pid_, SIGKILL);  // a gpsd left behind
        pid_ = -1;
    }
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        folder_.clear();
    }
}

}  // namespace wwl::test
