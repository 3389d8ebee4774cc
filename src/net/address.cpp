#include "net/address.hpp"

#include <charconv>

#include "text/shown_input.hpp"

namespace wwl {

namespace {

bool read_port(std::string_view text, int& port) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > 65535)
        return false;
    port = value;
    return true;
}

}  // namespace

bool read_net_address(std::string_view text, NetAddress& address) {
    std::string_view host = text;
    std::string_view port;
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        if (close == std::string_view::npos)
            return false;
        host = text.substr(1, close - 1);
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':' || rest.size() == 1)
                return false;
            port = rest.substr(1);
        }
    } else if (const auto colon = text.find(':');
               colon != std::string_view::npos &&
               text.find(':', colon + 1) == std::string_view::npos) {
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
        if (port.empty())
            return false;
    }
    NetAddress read = address;
    if (host.empty() || host.front() == '-' || (!port.empty() && !read_port(port, read.port)))
        return false;
    read.host = std::string(host);
    address = read;
    return true;
}

std::string net_address_text(const NetAddress& address) {
    std::string host;
    append_shown(host, address.host, address.host.size());
    const bool ipv6 = address.host.find(':') != std::string::npos;
    return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(address.port);
}

}  // namespace wwl
