// The home station: the operator's own locator or position, set once in a
// small configuration file that a person can edit, or given for a run in
// the environment. Its reading and its writing are pure; the file and the
// environment are the platform's (station_files.hpp).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "grid/maidenhead.hpp"
#include "place/place.hpp"

namespace wwl {

// The variable that gives the station for a run, over the file.
inline constexpr std::string_view kStationVariable = "WWLOCATOR_STATION";

struct HomeStation {
    // As the file or the environment holds it: a locator as given, or a
    // position in any form a query takes (`station set` writes "LAT LON" in
    // decimal degrees, + North and + East).
    std::string text;
    bool is_locator = false;
    MaidenheadCell cell;  // a locator's cell; a position's of 12 characters
    GeodeticPoint point;  // a position, or a locator's centre
};

// One place, as read_place() reads it: a locator of 2 to 12 characters, or
// a position ("41.729167 -72.708333", "41.729167, -72.708333",
// "41:43:45N 72:42:30W"). Blanks around it are dropped. False, with why in
// `refusal` (which points into `text`), when it is none.
bool read_station_value(std::string_view text, HomeStation& station, Refusal& refusal);

// What the configuration's text holds.
enum class StationConfig {
    none,    // no station line
    found,   // `station` holds the station
    faulty,  // `fault_line` (from 1) is not a setting, or not a station
};

struct StationConfigRead {
    StationConfig status = StationConfig::none;
    HomeStation station;
    std::size_t fault_line = 0;
    std::string fault;  // what is wrong with it, as a message says it
};

// The configuration's lines: "station = VALUE", blank lines, and comments
// that start with '#'. A line ends at LF, CRLF or the end of the text.
StationConfigRead read_station_config(std::string_view text);

// The text of a configuration with `value` as its station: `old` with its
// station line replaced, or the line added after what it holds.
std::string with_station(std::string_view old, std::string_view value);

// Where the configuration is, from the environment's values (empty: not
// set): $XDG_CONFIG_HOME/wwlocator/config (an absolute path), else
// $HOME/.config/wwlocator/config; on Windows %APPDATA%\wwlocator\config.
// Empty where the environment names no place.
struct StationPlaces {
    std::string xdg_config_home;
    std::string home;
    std::string appdata;
    bool windows = false;
};
std::string station_file_path(const StationPlaces& places);

// The station a command measures from: WWLOCATOR_STATION when it is set
// and not empty, else the configuration's.
struct HomeLookup {
    enum Status { none, found, faulty } status = none;
    HomeStation station;
    std::string source;   // the variable's name or the file's path; empty: none
    std::string problem;  // why it is faulty, whole, as the message says it
};
HomeLookup look_up_home();

// Writes `station` into the configuration, keeping its other lines: a new
// file beside it, then renamed over it. False with the message in
// `problem`. `path` is where it went, or was to go.
bool save_home(const HomeStation& station, std::string& path, std::string& problem);

}  // namespace wwl
