// The GPS mode of a build without a link to gpsd (Windows, the browser, or
// configured without it).
#include "gps/gps_mode.hpp"
#include "gps/gps_texts.hpp"
#include "terminal/platform_io.hpp"

namespace wwl {

int run_gps(const std::string_view*, int, int, int, int err_fd) {
    const std::string text = "wwlocator: " + std::string(gps_text::kNotInBuild) + "\n";
    write_stream(err_fd, text);
    return 2;
}

}  // namespace wwl
