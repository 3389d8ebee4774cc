// The link to rotctld on Unix: every socket call of the rotator is here.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "net/tcp.hpp"
#include "rotator/rotctld_link.hpp"

namespace wwl {

namespace {

constexpr int kConnectTimeoutMs = 3000;

}  // namespace

struct RotctldLink {
    int fd = -1;
};

void RotctldLinkDeleter::operator()(RotctldLink* link) const {
    close(link->fd);
    delete link;
}

RotctldLinkPtr connect_rotctld(const std::string& host, int port, std::string& error) {
    const int fd = connect_tcp(host, port, kConnectTimeoutMs, error);
    if (fd < 0)
        return nullptr;
    return RotctldLinkPtr(new RotctldLink{fd});
}

bool send_rotctld(RotctldLink& link, std::string_view bytes, std::string& error) {
    while (!bytes.empty()) {
        const ssize_t n = send(link.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{link.fd, POLLOUT, 0};
            if (poll(&p, 1, kConnectTimeoutMs) == 0) {
                error = std::strerror(ETIMEDOUT);
                return false;
            }
            continue;
        }
        if (n <= 0) {
            error = std::strerror(n < 0 ? errno : EPIPE);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

LinkReceive receive_rotctld(RotctldLink& link, std::string& into, int timeout_ms,
                            std::string& error) {
    pollfd p{link.fd, POLLIN, 0};
    const int ready = poll(&p, 1, timeout_ms);
    if (ready < 0) {
        if (errno == EINTR)
            return LinkReceive::interrupted;
        error = std::strerror(errno);
        return LinkReceive::failed;
    }
    if (ready == 0)
        return LinkReceive::timeout;
    char buffer[4096];
    const ssize_t n = recv(link.fd, buffer, sizeof buffer, 0);
    if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return LinkReceive::timeout;
        if (errno == EINTR)
            return LinkReceive::interrupted;
        if (errno == ECONNRESET)
            return LinkReceive::closed;
        error = std::strerror(errno);
        return LinkReceive::failed;
    }
    if (n == 0)
        return LinkReceive::closed;
    into.append(buffer, static_cast<std::size_t>(n));
    return LinkReceive::data;
}

}  // namespace wwl
