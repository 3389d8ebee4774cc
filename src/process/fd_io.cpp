#include "process/fd_io.hpp"

#include "process/exit_status.hpp"
#include "process/streams.hpp"

namespace wwl {

std::size_t read_input(int fd, char* to, std::size_t size) {
    for (;;) {
        const IoResult r = read_stream(fd, to, size);
        if (r.status == IoStatus::done)
            return r.bytes;
        if (r.status == IoStatus::end)
            return 0;
        if (r.status == IoStatus::failed) {
            report_failure("cannot read the input", r.error);
            end_process(kExitFailed);
        }
        // interrupted: no signal of the command line's own, so again
    }
}

void write_output(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const IoResult r = write_stream(fd, bytes);
        bytes.remove_prefix(r.bytes);
        if (r.status == IoStatus::reader_gone)
            end_as_reader_gone();
        if (r.status == IoStatus::failed) {
            report_failure("cannot write the output", r.error);
            end_process(kExitFailed);
        }
    }
}

void write_message(int fd, std::string_view text) {
    while (!text.empty()) {
        const IoResult r = write_stream(fd, text);
        text.remove_prefix(r.bytes);
        if (r.status != IoStatus::done && r.status != IoStatus::interrupted)
            return;  // no other place is left to say it
    }
}

}  // namespace wwl
