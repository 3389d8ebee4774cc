// The one console fixture: a console as the program sets it up (white on
// blue, cleared) on a scripted keyboard, for the tests of the console's own
// operations; and the scripted keyboard that keeps a copy of the screen, for
// the tests that run the screens or the whole program.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <vector>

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

// A scripted keyboard that keeps a copy of the screen as it stood the first
// time the key at `snapshot_before_key` (counted from 0) was about to be read,
// before Enter could scroll the last row away. With the index at the end of
// the script, that is the screen the program shows while it waits for more;
// a program that ends before then leaves its last screen as the copy.
class SnapshotBackend : public ScriptedBackend {
  public:
    using ScriptedBackend::ScriptedBackend;

    Key read_key(const Screen& screen) override {
        if (!snapshot && keys_read() == snapshot_before_key)
            snapshot = screen;
        background_index_at_key.push_back(screen.background);
        return ScriptedBackend::read_key(screen);
    }
    void finish(const Screen& screen) override {
        if (!snapshot) {
            snapshot = screen;
            ended_before_snapshot = true;
        }
        ScriptedBackend::finish(screen);
    }

    std::size_t snapshot_before_key = static_cast<std::size_t>(-1);
    std::optional<Screen> snapshot;
    bool ended_before_snapshot = false;
    // The background index in force as each key was read.
    std::vector<int> background_index_at_key;
};

}  // namespace wwl::test
