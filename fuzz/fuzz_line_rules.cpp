// The number and text rules on arbitrary lines: no crash, no undefined
// behaviour, and a reading is either a value or a refusal.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/line_rules.hpp"
#include "console/number_format.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size < 255 ? size : 255);

    const wwl::NumberReading number = wwl::read_number(line);
    if (number.accepted) {
        // An accepted number is a finite single-precision value, with no message.
        if (!std::isfinite(number.value) || !number.message.empty())
            std::abort();
        const std::string item = wwl::format_number(number.value);
        if (item.size() < 3 || item.size() > 14 || item.back() != ' ')
            std::abort();
    }

    const wwl::TextReading text = wwl::read_text(line);
    if (text.accepted && text.value.size() > line.size())
        std::abort();

    const float start = wwl::text_to_number(line);
    if (std::isnan(start))
        std::abort();
    return 0;
}
