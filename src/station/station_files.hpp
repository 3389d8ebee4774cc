// What the home station needs of the operating system: the environment, and
// the configuration file read and replaced. posix_station_files.cpp is the
// Unix one and windows_station_files.cpp the Windows one.
#pragma once

#include <string>
#include <string_view>

#include "station/station.hpp"

namespace wwl {

// The environment's value of `name`; empty when it is not set.
std::string environment_value(std::string_view name);

// The places the configuration may be, from the environment.
StationPlaces station_places();

enum class FileRead { read, absent, failed };

// The whole file into `text`; `error` the system's error number on failure.
FileRead read_whole_file(const std::string& path, std::string& text, int& error);

// `text` written into a new file beside `path`, then renamed over it, the
// folder made first if need be. False with the system's text in `problem`.
bool replace_file(const std::string& path, std::string_view text, std::string& problem);

// The system's text for an error number.
std::string system_error_text(int error);

}  // namespace wwl
