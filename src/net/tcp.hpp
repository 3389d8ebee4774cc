// A TCP link to a peer of the field on the network (gpsd, hamlib's
// rotctld): to an address only, never through the name service, which a
// statically linked program must not call.
#pragma once

#include <string>

namespace wwl {

// Connects to `host` (localhost, tried as 127.0.0.1 then ::1, or an IPv4
// or IPv6 address) at `port` within `timeout_ms`: the connected socket,
// non-blocking, or -1 with the reason in `error`.
int connect_tcp(const std::string& host, int port, int timeout_ms, std::string& error);

}  // namespace wwl
