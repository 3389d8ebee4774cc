// Counting what the program sends down the line: a keyboard that types a
// prepared text and, before each key is read, brings a terminal to the
// screen with the renderer, exactly as the terminal back end does while a
// person types, and keeps the size of every update.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/metered_backend.hpp"

namespace wwl::bench {

// The test kit's metered back end: one update per key read, each with the
// key before it and the rows it scrolled.
using test::MeteredBackend;
using test::run_session;
using test::Update;

// What a whole session sent, as the figures of `make bench` state it.
struct LineFigures {
    std::size_t updates = 0;
    std::size_t total_bytes = 0;
    std::size_t printed = 0;
    std::size_t printed_non_blank = 0;
    std::size_t typed_characters = 0;
    std::size_t echo_bytes = 0;  // the updates that follow a character key
    std::size_t echo_max = 0;
    std::size_t echo_over_one = 0;  // character keys whose update cost more than the character
    std::uint64_t scrolls = 0;
    std::size_t scroll_update_bytes = 0;  // the updates that scrolled, all their bytes
    std::size_t scroll_updates = 0;
    std::size_t redraw_bytes = 0;  // the same screens drawn from scratch
};

LineFigures figures_of(const MeteredBackend& backend);

// A typed key and the update after it, for the tables of the costliest echoes.
std::string describe(const Update& update);

}  // namespace wwl::bench
