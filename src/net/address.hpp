// The address of a peer on the network as a user gives it and as a message
// shows it: HOST, HOST:PORT, [IPV6] or [IPV6]:PORT.
#pragma once

#include <string>
#include <string_view>

namespace wwl {

struct NetAddress {
    std::string host;
    int port = 0;
};

// Reads `text` into `address`, whose port stays as it was when `text` gives
// none (a bare IPv6 address has more than one colon and no port); false,
// with `address` as it was, when `text` is no address.
bool read_net_address(std::string_view text, NetAddress& address);

// "127.0.0.1:4533", "[::1]:2947": the host as a message shows input, whole
// (its name tells which it was).
std::string net_address_text(const NetAddress& address);

}  // namespace wwl
