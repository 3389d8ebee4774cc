// The link to rotctld on Windows, through winsock: every socket call of the
// rotator is here.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdint>

#include "process/streams.hpp"
#include "rotator/rotctld_link.hpp"

namespace wwl {

namespace {

constexpr int kConnectTimeoutMs = 3000;
// A wait is cut into slices this long, to see a break request (Ctrl+C)
// between them.
constexpr int kSliceMs = 100;

std::string socket_error_text(int error) {
    char text[256] = {};
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                       static_cast<DWORD>(error), 0, text, sizeof text, nullptr);
    std::string shown(text, length);
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r' || shown.back() == '.'))
        shown.pop_back();
    return shown.empty() ? "socket error " + std::to_string(error) : shown;
}

bool started() {
    static const bool ready = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return ready;
}

struct Address {
    sockaddr_storage storage{};
    int size = 0;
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

// Waits up to `timeout_ms` for the socket to be readable (or writable);
// 1 ready, 0 the time is up, -1 a socket error, -2 a break request.
int wait_socket(SOCKET s, bool writable, int timeout_ms) {
    for (int waited = 0;; waited += kSliceMs) {
        if (break_signalled())
            return -2;
        fd_set set;
        FD_ZERO(&set);
        FD_SET(s, &set);
        fd_set failed;
        FD_ZERO(&failed);
        FD_SET(s, &failed);
        const int slice = timeout_ms - waited < kSliceMs ? timeout_ms - waited : kSliceMs;
        timeval wait{0, (slice > 0 ? slice : 0) * 1000};
        const int ready = select(0, writable ? nullptr : &set, writable ? &set : nullptr,
                                 writable ? &failed : nullptr, &wait);
        if (ready == SOCKET_ERROR)
            return -1;
        if (ready > 0)
            return FD_ISSET(s, &set) ? 1 : -1;
        if (waited + kSliceMs >= timeout_ms)
            return 0;
    }
}

SOCKET connect_to(const Address& address, int& error) {
    const SOCKET s = socket(address.storage.ss_family, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) {
        error = WSAGetLastError();
        return INVALID_SOCKET;
    }
    u_long nonblocking = 1;
    ioctlsocket(s, FIONBIO, &nonblocking);
    if (connect(s, reinterpret_cast<const sockaddr*>(&address.storage), address.size) == 0)
        return s;
    error = WSAGetLastError();
    if (error == WSAEWOULDBLOCK) {
        const int ready = wait_socket(s, true, kConnectTimeoutMs);
        int failure = WSAETIMEDOUT;
        int size = sizeof failure;
        if (ready > 0) {
            getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&failure), &size);
            if (failure == 0)
                return s;
        } else if (ready < 0) {
            failure = WSAECONNREFUSED;
            size = sizeof failure;
            getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&failure), &size);
        }
        error = failure;
    }
    closesocket(s);
    return INVALID_SOCKET;
}

}  // namespace

struct RotctldLink {
    SOCKET socket = INVALID_SOCKET;
};

void RotctldLinkDeleter::operator()(RotctldLink* link) const {
    closesocket(link->socket);
    delete link;
}

RotctldLinkPtr connect_rotctld(const std::string& host, int port, std::string& error) {
    if (!started()) {
        error = socket_error_text(WSAGetLastError());
        return nullptr;
    }
    std::string tries[2] = {host, {}};
    if (host == "localhost")
        tries[0] = "127.0.0.1", tries[1] = "::1";
    SOCKET s = INVALID_SOCKET;
    for (const std::string& text : tries) {
        if (text.empty())
            continue;
        Address address;
        if (!address_of(text, port, address)) {
            error = "this build takes localhost or an IP address, not a host name";
            return nullptr;
        }
        int failure = 0;
        s = connect_to(address, failure);
        if (s != INVALID_SOCKET)
            break;
        error = socket_error_text(failure);
    }
    if (s == INVALID_SOCKET)
        return nullptr;
    return RotctldLinkPtr(new RotctldLink{s});
}

bool send_rotctld(RotctldLink& link, std::string_view bytes, std::string& error) {
    while (!bytes.empty()) {
        const int n = send(link.socket, bytes.data(), static_cast<int>(bytes.size()), 0);
        if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) {
            if (wait_socket(link.socket, true, kConnectTimeoutMs) == 0) {
                error = socket_error_text(WSAETIMEDOUT);
                return false;
            }
            continue;
        }
        if (n <= 0) {
            error = socket_error_text(n == 0 ? WSAECONNRESET : WSAGetLastError());
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

LinkReceive receive_rotctld(RotctldLink& link, std::string& into, int timeout_ms,
                            std::string& error) {
    const int ready = wait_socket(link.socket, false, timeout_ms);
    if (ready == -2)
        return LinkReceive::interrupted;
    if (ready == 0)
        return LinkReceive::timeout;
    char buffer[4096];
    const int n = recv(link.socket, buffer, sizeof buffer, 0);
    if (n == SOCKET_ERROR) {
        const int failure = WSAGetLastError();
        if (failure == WSAEWOULDBLOCK)
            return LinkReceive::timeout;
        if (failure == WSAECONNRESET || failure == WSAECONNABORTED)
            return LinkReceive::closed;
        error = socket_error_text(failure);
        return LinkReceive::failed;
    }
    if (n == 0)
        return LinkReceive::closed;
    into.append(buffer, static_cast<std::size_t>(n));
    return LinkReceive::data;
}

}  // namespace wwl
