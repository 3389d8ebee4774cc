// A program on a scripted keyboard for the screens of the coordinates-to-
// locator conversion, with a copy of the screen taken when a chosen key is
// about to be read (before Enter scrolls the last row away).
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "flow/program.hpp"
#include "flow/screen_transitions.hpp"
#include "flow/screens.hpp"
#include "support/console_fixture.hpp"

namespace wwl::locator_test {

class CoordinateScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        program.console.backend = &backend;
        start_up(program);
    }
    // Types `text` and takes the snapshot when all of it has been read.
    void type_then_snapshot(const std::string& text) {
        backend.type(text);
        backend.snapshot_before_key = text.size();
    }
    const Screen& screen() const { return program.console.screen; }
    // The screen of the typical pass as the repeat prompt waits for its answer.
    const Screen& show_typical_result();

    test::SnapshotBackend backend;
    Program program;
};

inline const std::string kStars(80, '*');
inline const std::string kTypicalEntry = "41\n42\n50\n72\n43\n39\n";

inline const Screen& CoordinateScreenTest::show_typical_result() {
    type_then_snapshot(kTypicalEntry);
    backend.type("N\n");
    EXPECT_EQ(enter_coordinates(program), ScreenId::locator_result);
    EXPECT_EQ(show_locator_result(program), ScreenId::second_menu);
    return backend.snapshot.value();
}

}  // namespace wwl::locator_test
