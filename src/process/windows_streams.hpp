// What the Windows side of the process layer tells beside streams.hpp.
#pragma once

#include "process/streams.hpp"

namespace wwl {

// What the system's error of a write that failed (GetLastError) means: the
// pipe's reader has gone (a closed pipe, or one no longer connected), the
// write was cut short by Ctrl+C, or a failure for good.
IoStatus status_of_write_error(unsigned long error);

}  // namespace wwl
