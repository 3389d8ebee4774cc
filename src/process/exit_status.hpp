// The program's exit statuses, each named once: the command line, the log
// scans, the GPS mode and the dialog end with these.
#pragma once

namespace wwl {

// Answered, or nothing to report.
inline constexpr int kExitDone = 0;
// An input or output that fails, a batch line refused, log findings, gpsd
// out of reach, a fatal error in the dialog.
inline constexpr int kExitFailed = 1;
// A usage error, or an argument refused.
inline constexpr int kExitUsage = 2;
// Ended by a signal: this plus the signal's number, as a shell tells it.
inline constexpr int kExitAfterSignal = 128;
// The console window was closed: as a Unix program that a hangup (SIGHUP,
// signal 1) ended.
inline constexpr int kExitConsoleClosed = kExitAfterSignal + 1;
// After Ctrl+C (SIGINT, signal 2).
inline constexpr int kExitBreak = kExitAfterSignal + 2;
// The output's reader has gone: as a Unix filter that SIGPIPE (signal 13)
// ended.
inline constexpr int kExitReaderGone = kExitAfterSignal + 13;

}  // namespace wwl
