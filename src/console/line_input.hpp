// Reading one edited line after a prompt, and refusing it until it reads as
// one value of the kind asked for.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.hpp"

namespace wwl {

enum class ReadOutcome {
    accepted,      // the value was set
    end_of_input,  // the input ended; the value is unchanged
    stopped,       // a break request stopped the program
};

// A caller's own check of an accepted value: a message refuses the value,
// with that message line in the redo sequence.
using NumberCheck = std::function<std::optional<std::string_view>(float)>;
using TextCheck = std::function<std::optional<std::string_view>(const std::string&)>;

inline constexpr std::string_view kInputMarker = "? ";
inline constexpr std::string_view kRedo = "Ricominciare da capo";
inline constexpr int kMaxLineLength = 255;

ReadOutcome input_text(Console& console, std::string_view prompt, std::string& value,
                       const TextCheck& check = {});
ReadOutcome input_number(Console& console, std::string_view prompt, float& value,
                         const NumberCheck& check = {});

// Reads one edited line after whatever stands on the screen, and makes the
// line end after it. The line as typed, or nothing when the input ended or a
// break request stopped the program (see console.ending).
std::optional<std::string> read_line(Console& console);

}  // namespace wwl
