// The home station's files in a browser: a page has no configuration file
// and no environment, so it has no home station.
#include "station/station_files.hpp"

namespace wwl {

std::string environment_value(std::string_view) {
    return {};
}

StationPlaces station_places() {
    return StationPlaces{};
}

FileRead read_whole_file(const std::string&, std::string& text, int&) {
    text.clear();
    return FileRead::absent;
}

bool replace_file(const std::string&, std::string_view, std::string& problem) {
    problem = "a browser keeps no configuration file";
    return false;
}

std::string system_error_text(int) {
    return "a browser keeps no configuration file";
}

}  // namespace wwl
