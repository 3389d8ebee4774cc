// The link to rotctld in a browser: a page has no TCP socket, so there is
// no rotator to reach.
#include "rotator/rotctld_link.hpp"

namespace wwl {

struct RotctldLink {};

void RotctldLinkDeleter::operator()(RotctldLink* link) const {
    delete link;
}

RotctldLinkPtr connect_rotctld(const std::string&, int, std::string& error) {
    error = "a browser has no link to rotctld";
    return nullptr;
}

bool send_rotctld(RotctldLink&, std::string_view, std::string& error) {
    error = "a browser has no link to rotctld";
    return false;
}

LinkReceive receive_rotctld(RotctldLink&, std::string&, int, std::string& error) {
    error = "a browser has no link to rotctld";
    return LinkReceive::failed;
}

}  // namespace wwl
