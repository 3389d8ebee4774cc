// The link to gpsd over a TCP socket of its own, in gpsd's JSON protocol:
// the WATCH request, then one report a line. Every system call of it is
// here. Addresses are taken as they are written (IPv4, IPv6, or localhost):
// the name service is not there for a statically linked program.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "gps/gpsd_json.hpp"
#include "gps/gpsd_link.hpp"
#include "net/tcp.hpp"

namespace wwl {

namespace {

constexpr int kConnectTimeoutMs = 3000;
// A line longer than this is no report of gpsd's: it is dropped.
constexpr std::size_t kMaxLine = 1 << 16;

bool send_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            poll(&p, 1, kConnectTimeoutMs);
            continue;
        }
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

struct GpsdLink {
    int fd = -1;
    std::string pending;    // the start of a line not yet ended
    bool dropping = false;  // within a line too long to keep
};

void GpsdLinkDeleter::operator()(GpsdLink* link) const {
    close(link->fd);
    delete link;
}

GpsdLinkPtr connect_gpsd(const std::string& host, int port, std::string& error) {
    const int fd = connect_tcp(host, port, kConnectTimeoutMs, error);
    if (fd < 0)
        return nullptr;
    if (!send_all(fd, kGpsdWatch)) {
        error = std::strerror(errno);
        close(fd);
        return nullptr;
    }
    return GpsdLinkPtr(new GpsdLink{fd, {}, false});
}

int gpsd_descriptor(const GpsdLink& link) {
    return link.fd;
}

bool read_gpsd(GpsdLink& link, std::vector<GpsReport>& reports, std::string& error) {
    char buffer[4096];
    const ssize_t n = recv(link.fd, buffer, sizeof buffer, 0);
    if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            return true;
        error = std::strerror(errno);
        return false;
    }
    if (n == 0) {
        error = "the connection was closed";
        return false;
    }
    const double arrived = utc_now();
    std::string_view bytes(buffer, static_cast<std::size_t>(n));
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        const std::string_view part = bytes.substr(0, end);
        if (!link.dropping)
            link.pending.append(part);
        if (link.pending.size() > kMaxLine) {
            link.pending.clear();
            link.dropping = true;
        }
        if (end == std::string_view::npos)
            break;
        GpsReport report;
        report.time = arrived;
        bool timed = false;
        if (!link.dropping && read_gpsd_report(link.pending, report, timed))
            reports.push_back(report);
        link.pending.clear();
        link.dropping = false;
        bytes.remove_prefix(end + 1);
    }
    return true;
}

bool wait_for_gpsd(GpsdLink& link, int timeout_ms) {
    pollfd p{link.fd, POLLIN, 0};
    return poll(&p, 1, timeout_ms) > 0;
}

double utc_now() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

}  // namespace wwl
