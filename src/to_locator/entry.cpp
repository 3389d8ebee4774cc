// The coordinate entry: the title, the latitude on green, the longitude on
// brown, each number checked as it is accepted; then the computing steps.
#include <array>
#include <span>
#include <string_view>

#include "console/line_input.hpp"
#include "grid/position_to_locator.hpp"
#include "to_locator/angle_check.hpp"
#include "to_locator/to_locator.hpp"

namespace wwl {

namespace {

constexpr std::string_view kTitle =
    "Programa de calculo del WW Locator            by Q9ZZQ - ZQRT 905 - Octubre 2001";
static_assert(kTitle.size() == 80);

// One angle as it is asked for: its heading, its colour and its three prompts.
struct AngleEntry {
    std::string_view heading;
    int background;
    std::array<std::string_view, 3> prompts;
    double limit;
};

constexpr AngleEntry kLatitudeEntry{
    "Poner Latitud ******************************************************************",
    kGreen,
    {"Latitud    GRADOS (anteponer - si se trata de Sur) ",
     "Latitud  PRIMEROS (anteponer - si se trata de Sur) ",
     "Latitud  SEGUNDOS (anteponer - si se trata de Sur) "},
    kLatitudeLimit,
};

constexpr AngleEntry kLongitudeEntry{
    "Poner Longitud *****************************************************************",
    kBrown,
    {"Longitud   GRADOS (anteponer - si se trata de Este) ",
     "Longitud PRIMEROS (anteponer - si se trata de Este) ",
     "Longitud SEGUNDOS (anteponer - si se trata de Este) "},
    kLongitudeLimit,
};

static_assert(kLatitudeEntry.heading.size() == 80 && kLongitudeEntry.heading.size() == 80);

// Reads degrees, minutes and seconds in turn. Each number is checked against
// those accepted before it in this entry, not against the previous pass.
ReadOutcome read_angle(Console& console, const AngleEntry& entry,
                       const std::array<float*, 3>& values) {
    std::array<float, 3> accepted{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::span<const float> earlier(accepted.data(), i);
        const NumberCheck check = [&](float value) {
            return refusal_of_angle_number(earlier, value, entry.limit);
        };
        const ReadOutcome outcome = input_number(console, entry.prompts[i], *values[i], check);
        if (outcome != ReadOutcome::accepted)
            return outcome;
        accepted[i] = *values[i];
    }
    return ReadOutcome::accepted;
}

ReadOutcome enter_angle(Console& console, const AngleEntry& entry,
                        const std::array<float*, 3>& values) {
    print_text(console, entry.heading, LineEnd::end);
    set_colors(console, std::nullopt, entry.background);
    const ReadOutcome outcome = read_angle(console, entry, values);
    if (outcome == ReadOutcome::accepted)
        set_colors(console, std::nullopt, kBlue);
    return outcome;
}

}  // namespace

ReadOutcome enter_coordinates(Console& console, ToLocatorState& state,
                              SquareDigitScratch& scratch) {
    TypedPosition& t = state.typed;
    clear_screen(console);
    print_text(console, kStarRule, LineEnd::end);
    print_text(console, kTitle, LineEnd::end);
    print_text(console, kStarRule, LineEnd::end);
    ReadOutcome outcome =
        enter_angle(console, kLatitudeEntry, {&t.lat_degrees, &t.lat_minutes, &t.lat_seconds});
    if (outcome != ReadOutcome::accepted)
        return outcome;
    outcome =
        enter_angle(console, kLongitudeEntry, {&t.lon_degrees, &t.lon_minutes, &t.lon_seconds});
    if (outcome != ReadOutcome::accepted)
        return outcome;
    find_field_letters(t, state.locator);
    find_square_digits(t, state.locator, scratch);
    find_subsquare_letters(t, state.locator);
    return ReadOutcome::accepted;
}

}  // namespace wwl
