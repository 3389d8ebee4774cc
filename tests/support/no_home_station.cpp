// Every test runs with no home station of the user's: the test program, and
// every program it starts, looks for its configuration in a folder that does
// not exist, and WWLOCATOR_STATION is unset. A test that needs a home
// station makes a folder of its own (tests/posix/support/config_home.hpp).
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void set_variable(const char* name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name, value.c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
}

void unset_variable(const char* name) {
#ifdef _WIN32
    _putenv_s(name, "");
#else
    unsetenv(name);
#endif
}

struct NoHomeStation {
    NoHomeStation() {
        std::error_code error;
        const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
        const std::string nowhere = (temporary / "wwlocator-tests-no-configuration").string();
        set_variable("XDG_CONFIG_HOME", nowhere);
        set_variable("APPDATA", nowhere);
        unset_variable("WWLOCATOR_STATION");
    }
};

const NoHomeStation kNoHomeStation;

}  // namespace
