#include "gps/gps_options.hpp"

#include <charconv>

#include "text/decimal.hpp"
#include "text/shown_input.hpp"

namespace wwl {

namespace {

bool read_number(std::string_view text, double& value) {
    return !text.empty() && read_double(text, value) == text.size();
}

bool read_port(std::string_view text, int& port) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > 65535)
        return false;
    port = value;
    return true;
}

// HOST, HOST:PORT, [IPV6] or [IPV6]:PORT; a bare IPv6 address has more
// than one colon and no port.
bool read_address(std::string_view text, GpsOptions& options) {
    std::string_view host = text;
    std::string_view port;
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        if (close == std::string_view::npos)
            return false;
        host = text.substr(1, close - 1);
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':')
                return false;
            port = rest.substr(1);
            if (port.empty())
                return false;
        }
    } else if (const auto colon = text.find(':');
               colon != std::string_view::npos &&
               text.find(':', colon + 1) == std::string_view::npos) {
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
        if (port.empty())
            return false;
    }
    if (host.empty())
        return false;
    if (!port.empty() && !read_port(port, options.port))
        return false;
    options.host = std::string(host);
    return true;
}

// An argument in quotes, as a message shows input.
std::string quoted(std::string_view text) {
    std::string line = "\"";
    append_shown(line, text);
    line += '"';
    return line;
}

}  // namespace

bool gps_mode_requested(const std::string_view* args, int count) {
    for (int i = 0; i < count; ++i)
        if (args[i] == "--gps")
            return true;
    return false;
}

bool parse_gps_options(const std::string_view* args, int count, GpsOptions& options,
                       std::string& error) {
    bool every_given = false;
    for (int i = 0; i < count; ++i) {
        const std::string_view arg = args[i];
        const bool has_value = i + 1 < count;
        if (arg == "--gps") {
            if (has_value && !args[i + 1].starts_with("-")) {
                if (!read_address(args[++i], options)) {
                    error =
                        quoted(args[i]) + " is not a gpsd address: HOST, HOST:PORT or [IPV6]:PORT";
                    return false;
                }
            }
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--every" || arg == "--settle") {
            double seconds = 0;
            if (!has_value || !read_number(args[i + 1], seconds) || !(seconds >= 0) ||
                seconds > 86400 || (arg == "--every" && seconds <= 0)) {
                error = std::string(arg) + " takes a number of seconds" +
                        (arg == "--every" ? " above 0" : "") + ", up to 86400";
                return false;
            }
            ++i;
            if (arg == "--every") {
                options.every = seconds;
                every_given = true;
            } else {
                options.settle = seconds;
            }
        } else if (arg == "--precision") {
            if (!has_value || (args[i + 1] != "4" && args[i + 1] != "6")) {
                error = "--gps takes --precision 4 or 6";
                return false;
            }
            options.precision = args[++i] == "4" ? 4 : 6;
        } else {
            error =
                quoted(arg) + " is not an option of --gps (--json, --every, --settle, --precision)";
            return false;
        }
    }
    if (every_given && !options.json) {
        error = "--every goes with --json";
        return false;
    }
    return true;
}

std::string gpsd_address(const GpsOptions& options) {
    // The host as a message shows input, whole: its name tells which it was.
    std::string host;
    append_shown(host, options.host, options.host.size());
    const bool ipv6 = options.host.find(':') != std::string::npos;
    return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(options.port);
}

}  // namespace wwl
