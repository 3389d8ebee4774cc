// The TCP link to rotctld: connect to an address (never through the name
// service: the program is linked statically), send a command whole, and
// take what arrives. posix_rotctld_link.cpp is the Unix one and
// windows_rotctld_link.cpp the Windows one (winsock).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace wwl {

struct RotctldLink;
struct RotctldLinkDeleter {
    void operator()(RotctldLink* link) const;
};
using RotctldLinkPtr = std::unique_ptr<RotctldLink, RotctldLinkDeleter>;

// localhost (127.0.0.1, then ::1) or an IPv4 or IPv6 address; null, with
// the system's text in `error`, when it cannot be reached.
RotctldLinkPtr connect_rotctld(const std::string& host, int port, std::string& error);

// All of `bytes`, or false with the system's text in `error`.
bool send_rotctld(RotctldLink& link, std::string_view bytes, std::string& error);

enum class LinkReceive { data, timeout, closed, interrupted, failed };

// Appends what arrives within `timeout_ms` to `into`; a break request
// (Ctrl+C) cuts the wait short.
LinkReceive receive_rotctld(RotctldLink& link, std::string& into, int timeout_ms,
                            std::string& error);

}  // namespace wwl
