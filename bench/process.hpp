// The built program run as a whole process, as a shell runs it: its time
// from start to end, and its peak resident memory as /usr/bin/time tells it.
// /usr/bin/time is the program's parent, not this benchmark, so the peak is
// the program's own: a child forked from the benchmark would count the
// benchmark's pages that it shares until exec.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace wwl::bench {

struct ProcessRun {
    bool ran = false;      // exited with status 0
    int exit_status = -1;  // as it exited; -1 when it did not
    double seconds = 0;
    long peak_kb = 0;  // 0 when /usr/bin/time is not there
};

// WWLOCATOR_BINARY with `args`, standard input from `input` (a file),
// standard output and error to /dev/null.
ProcessRun run_program(const std::vector<std::string>& args, const std::string& input);

// The same with standard input from a pipe, which a child of this benchmark
// fills with `feed` (given the pipe's end to write to).
ProcessRun run_program_piped(const std::vector<std::string>& args,
                             const std::function<void(int)>& feed);

// A file of generated query lines, the mix of tools/measure's: every form of
// conversion in turn, and with `distances` every fifth line a distance
// between two locators. Removed when the object goes.
class QueryFile {
  public:
    QueryFile(long lines, bool distances);
    ~QueryFile();
    QueryFile(const QueryFile&) = delete;
    QueryFile& operator=(const QueryFile&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace wwl::bench
