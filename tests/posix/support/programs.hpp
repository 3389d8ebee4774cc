// The programs a test runs beside the built one (rotctld, rsvg-convert...),
// found on the PATH as a shell finds them.
#pragma once

#include <string>

namespace wwl::test {

// The program's path on the PATH; its bare name when it is not there.
std::string found_on_path(const std::string& name);

}  // namespace wwl::test
