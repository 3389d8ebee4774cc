#include "station/station.hpp"

#include "station/station_files.hpp"
#include "text/message_text.hpp"
#include "text/shown_input.hpp"

namespace wwl {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string quoted(std::string_view text) {
    std::string shown = "\"";
    append_shown(shown, text);
    return shown + "\"";
}

constexpr std::string_view kNotASetting = "{} is not a setting: station = LOCATOR or LAT LON";
constexpr std::string_view kSetTwice = "station is set twice (first on line {})";

}  // namespace

bool read_station_value(std::string_view text, HomeStation& station, Refusal& refusal) {
    text = trimmed(text);
    Place place;
    if (!read_place(text, place, refusal))
        return false;
    HomeStation read;
    read.is_locator = place.is_locator;
    read.point = place_point(place);
    if (place.is_locator)
        read.cell = place.cell;
    else  // a position read is on the globe, and so in a cell of its own
        cell_of_point(read.point, kMaxMaidenheadLength, read.cell);
    read.text = std::string(text);
    station = std::move(read);
    return true;
}

StationConfigRead read_station_config(std::string_view text) {
    StationConfigRead config;
    std::size_t station_line = 0;
    std::size_t number = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const std::string_view content = trimmed(line);
        if (content.empty() || content.starts_with('#'))
            continue;
        const std::size_t equals = content.find('=');
        const auto fail = [&](std::string fault) {
            config = StationConfigRead{StationConfig::faulty, {}, number, std::move(fault)};
            return config;
        };
        if (equals == std::string_view::npos || trimmed(content.substr(0, equals)) != "station")
            return fail(filled(kNotASetting, {quoted(content)}));
        if (station_line != 0)
            return fail(filled(kSetTwice, {std::to_string(station_line)}));
        const std::string_view value = trimmed(content.substr(equals + 1));
        Refusal refusal;
        if (!read_station_value(value, config.station, refusal))
            return fail(place_refusal_text(value, refusal));
        config.status = StationConfig::found;
        station_line = number;
    }
    return config;
}

std::string with_station(std::string_view old, std::string_view value) {
    const std::string line = "station = " + std::string(value);
    std::string text;
    bool replaced = false;
    for (std::size_t start = 0; start < old.size();) {
        std::size_t end = old.find('\n', start);
        const bool ended = end != std::string_view::npos;
        if (!ended)
            end = old.size();
        std::string_view piece = old.substr(start, end - start);
        start = end + 1;
        const std::string_view content = trimmed(piece);
        const std::size_t equals = content.find('=');
        if (!replaced && equals != std::string_view::npos &&
            trimmed(content.substr(0, equals)) == "station") {
            text += line;
            text += piece.ends_with('\r') ? "\r\n" : "\n";
            replaced = true;
            continue;
        }
        text += piece;
        text += '\n';
    }
    if (!replaced)
        text += line + "\n";
    return text;
}

std::string station_file_path(const StationPlaces& places) {
    if (places.windows)
        return places.appdata.empty() ? std::string() : places.appdata + "\\wwlocator\\config";
    if (places.xdg_config_home.starts_with('/'))
        return places.xdg_config_home + "/wwlocator/config";
    return places.home.empty() ? std::string() : places.home + "/.config/wwlocator/config";
}

HomeLookup look_up_home() {
    HomeLookup lookup;
    const std::string given = environment_value(kStationVariable);
    if (!given.empty()) {
        lookup.source = std::string(kStationVariable);
        Refusal refusal;
        if (read_station_value(given, lookup.station, refusal)) {
            lookup.status = HomeLookup::found;
        } else {
            lookup.status = HomeLookup::faulty;
            lookup.problem = lookup.source + ": " + place_refusal_text(given, refusal);
        }
        return lookup;
    }
    const std::string path = station_file_path(station_places());
    if (path.empty())
        return lookup;
    std::string text;
    int error = 0;
    const FileRead read = read_whole_file(path, text, error);
    if (read == FileRead::absent)
        return lookup;
    lookup.source = path;
    if (read == FileRead::failed) {
        lookup.status = HomeLookup::faulty;
        lookup.problem = filled("cannot read {}: {}", {path, system_error_text(error)});
        return lookup;
    }
    StationConfigRead config = read_station_config(text);
    if (config.status == StationConfig::faulty) {
        lookup.status = HomeLookup::faulty;
        lookup.problem = path + ":" + std::to_string(config.fault_line) + ": " + config.fault;
    } else if (config.status == StationConfig::found) {
        lookup.status = HomeLookup::found;
        lookup.station = std::move(config.station);
    }
    return lookup;
}

bool save_home(const HomeStation& station, std::string& path, std::string& problem) {
    path = station_file_path(station_places());
    if (path.empty()) {
        problem = station_places().windows
                      ? "no place for the configuration: APPDATA is not set"
                      : "no place for the configuration: neither XDG_CONFIG_HOME nor HOME is set";
        return false;
    }
    std::string old;
    int error = 0;
    if (read_whole_file(path, old, error) == FileRead::failed) {
        problem = filled("cannot read {}: {}", {path, system_error_text(error)});
        return false;
    }
    if (!replace_file(path, with_station(old, station.text), problem)) {
        problem = filled("cannot write {}: {}", {path, problem});
        return false;
    }
    return true;
}

}  // namespace wwl
