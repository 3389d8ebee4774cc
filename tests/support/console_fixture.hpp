// The one console fixture: a console as the program sets it up (white on
// blue, cleared) on a scripted keyboard, for the tests of the console's own
// operations.
#pragma once

#include <gtest/gtest.h>

#include "console/console.hpp"
#include "console/scripted_backend.hpp"

namespace wwl::test {

class ConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        console.backend = &backend;
        set_colors(console, 15, 1);
        clear_screen(console);
    }

    ScriptedBackend backend;
    Console console;
};

}  // namespace wwl::test
