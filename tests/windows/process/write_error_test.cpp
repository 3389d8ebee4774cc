// The system's errors of a write that failed, as the transcript and the
// command line take them: the reader gone ends the run quietly with 141, as
// on Unix, whichever of its errors the pipe gives.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "process/windows_streams.hpp"

namespace wwl {
namespace {

struct WriteError {
    const char* name;
    unsigned long error;
    IoStatus status;
};

void PrintTo(const WriteError& e, std::ostream* os) {
    *os << e.name;
}

class WriteErrors : public testing::TestWithParam<WriteError> {};

TEST_P(WriteErrors, MeanWhatTheRunDoesNext) {
    EXPECT_EQ(status_of_write_error(GetParam().error), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Pipes, WriteErrors,
    testing::Values(
        WriteError{"pipe_closing", ERROR_NO_DATA, IoStatus::reader_gone},
        WriteError{"pipe_broken", ERROR_BROKEN_PIPE, IoStatus::reader_gone},
        WriteError{"pipe_not_connected", ERROR_PIPE_NOT_CONNECTED, IoStatus::reader_gone},
        WriteError{"cut_short_by_ctrl_c", ERROR_OPERATION_ABORTED, IoStatus::interrupted},
        WriteError{"disk_full", ERROR_DISK_FULL, IoStatus::failed},
        WriteError{"handle_closed", ERROR_INVALID_HANDLE, IoStatus::failed}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wwl
