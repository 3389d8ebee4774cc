#include "support/config_home.hpp"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace wwl::test {

ConfigHome::ConfigHome() {
    if (const char* before = std::getenv("XDG_CONFIG_HOME"))
        before_ = before;
    std::string made = (std::filesystem::temp_directory_path() / "wwl-config-XXXXXX").string();
    if (mkdtemp(made.data()) != nullptr)
        folder = made;
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    unsetenv("WWLOCATOR_STATION");
}

ConfigHome::~ConfigHome() {
    // Back to the test program's own, which holds no home station.
    setenv("XDG_CONFIG_HOME", before_.c_str(), 1);
    std::error_code ignored;
    if (!folder.empty())
        std::filesystem::remove_all(folder, ignored);
}

void ConfigHome::write_config(const std::string& text) const {
    std::filesystem::create_directories(folder + "/wwlocator");
    std::ofstream(config_path(), std::ios::binary) << text;
}

}  // namespace wwl::test
