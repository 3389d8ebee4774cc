// The one format in which the console writes a number: a sign position, at
// most seven significant digits, one trailing blank.
#pragma once

#include <string>

namespace wwl {

std::string format_number(float value);

}  // namespace wwl
