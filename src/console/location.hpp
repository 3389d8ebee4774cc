// Where in the program a failing call stands: its source file and line,
// taken at the call by default arguments.
#pragma once

namespace wwl {

struct Location {
    const char* file = "";
    unsigned line = 0;

    // The caller's place; both g++ and clang++ fill in these builtins at the
    // call site when used as default arguments.
    static constexpr Location here(const char* file = __builtin_FILE(),
                                   unsigned line = __builtin_LINE()) {
        return Location{file, line};
    }
};

}  // namespace wwl
