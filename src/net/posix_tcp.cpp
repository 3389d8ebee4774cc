// The TCP link on Unix: the socket calls that every link to a peer shares.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "net/tcp.hpp"

namespace wwl {

namespace {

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
int connect_to(const Address& address, int timeout_ms) {
    const int fd = socket(address.storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address.storage), address.size) == 0)
        return fd;
    if (errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int ready;
        do {
            ready = poll(&p, 1, timeout_ms);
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

int connect_tcp(const std::string& host, int port, int timeout_ms, std::string& error) {
    Address tries[2];
    int count = 1;
    if (host == "localhost") {
        address_of("127.0.0.1", port, tries[0]);
        address_of("::1", port, tries[1]);
        count = 2;
    } else if (!address_of(host, port, tries[0])) {
        error = "this build takes localhost or an IP address, not a host name";
        return -1;
    }
    for (int i = 0; i < count; ++i) {
        const int fd = connect_to(tries[i], timeout_ms);
        if (fd >= 0)
            return fd;
        error = std::strerror(errno);
    }
    return -1;
}

}  // namespace wwl
