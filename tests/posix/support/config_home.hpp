// A folder of the test's own as XDG_CONFIG_HOME, for the home station: no
// test reads or writes the user's own configuration.
#pragma once

#include <string>

namespace wwl::test {

// A folder of its own as XDG_CONFIG_HOME, and no WWLOCATOR_STATION, for as
// long as it lives; the folder is removed with it.
class ConfigHome {
  public:
    ConfigHome();
    ~ConfigHome();
    ConfigHome(const ConfigHome&) = delete;
    ConfigHome& operator=(const ConfigHome&) = delete;

    // Its configuration file, and the file written with `text`.
    std::string config_path() const { return folder + "/wwlocator/config"; }
    void write_config(const std::string& text) const;

    std::string folder;

  private:
    std::string before_;
};

}  // namespace wwl::test
