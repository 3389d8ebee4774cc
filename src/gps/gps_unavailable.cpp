// The GPS mode of a build without a link to gpsd (Windows, the browser, or
// configured without it).
#include "gps/gps_mode.hpp"
#include "gps/gps_texts.hpp"
#include "process/exit_status.hpp"
#include "process/message.hpp"

namespace wwl {

int run_gps(const std::string_view*, int, int, int, int err_fd) {
    write_error_message(err_fd, {gps_text::kNotInBuild});
    return kExitUsage;
}

}  // namespace wwl
