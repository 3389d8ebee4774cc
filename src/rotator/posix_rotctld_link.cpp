// The link to rotctld on Unix: every socket call of the rotator is here.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "rotator/rotctld_link.hpp"

namespace wwl {

namespace {

constexpr int kConnectTimeoutMs = 3000;

struct Address {
    sockaddr_storage storage{};
    socklen_t size = 0;
};

bool address_of(const std::string& text, int port, Address& address) {
    address = Address{};
    auto* v4 = reinterpret_cast<sockaddr_in*>(&address.storage);
    if (inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<std::uint16_t>(port));
        address.size = sizeof(sockaddr_in);
        return true;
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&address.storage);
    if (inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<std::uint16_t>(port));
        address.size = sizeof(sockaddr_in6);
        return true;
    }
    return false;
}

// Connects within the time allowed; the socket, or -1 with errno set.
int connect_to(const Address& address) {
    const int fd = socket(address.storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address.storage), address.size) == 0)
        return fd;
    if (errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int ready;
        do {
            ready = poll(&p, 1, kConnectTimeoutMs);
        } while (ready < 0 && errno == EINTR);
        int failure = ETIMEDOUT;
        socklen_t size = sizeof failure;
        if (ready > 0 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &size) == 0 && failure == 0)
            return fd;
        errno = ready < 0 ? errno : failure;
    }
    const int saved = errno;
    close(fd);
    errno = saved;
    return -1;
}

}  // namespace

struct RotctldLink {
    int fd = -1;
};

void RotctldLinkDeleter::operator()(RotctldLink* link) const {
    close(link->fd);
    delete link;
}

RotctldLinkPtr connect_rotctld(const std::string& host, int port, std::string& error) {
    std::string tries[2] = {host, {}};
    if (host == "localhost")
        tries[0] = "127.0.0.1", tries[1] = "::1";
    int fd = -1;
    for (const std::string& text : tries) {
        if (text.empty())
            continue;
        Address address;
        if (!address_of(text, port, address)) {
            error = "this build takes localhost or an IP address, not a host name";
            return nullptr;
        }
        fd = connect_to(address);
        if (fd >= 0)
            break;
        error = std::strerror(errno);
    }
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
