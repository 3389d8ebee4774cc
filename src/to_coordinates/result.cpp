// The coordinate result: the decimal block, the two red bars of degrees,
// minutes and seconds, and the repeat prompt. It is written below the locator
// entry, on the same screen.
#include <string_view>

#include "grid/locator_to_centre.hpp"
#include "to_coordinates/to_coordinates.hpp"

namespace wwl {

namespace {

constexpr std::string_view kDecimalLatitude = "Latitud  (+N / -S) Grados Sexadecimales = ";
constexpr std::string_view kDecimalLongitude = "Longitud (+O / -E) Grados Sexadecimales = ";
constexpr std::string_view kDmsLatitude = "Latitud  (+N / -S) Grados Sexagesimales = ";
constexpr std::string_view kDmsLongitude = "Longitud (+O / -E) Grados Sexagesimales = ";
constexpr std::string_view kBarFiller = "                      ";
constexpr std::string_view kSignOff =
    "             Ciao da Velantro  Q9ZZQ - ZQRT 905 - WWL --> PL08QC  ";

void print_star_rule(Console& console) {
    print_text(console, kStarRule, LineEnd::end);
}

// A decimal value between two StarRules.
void print_decimal_line(Console& console, std::string_view label, float value) {
    print_star_rule(console);
    print_text(console, label);
    print_number(console, value, LineEnd::end);
    print_star_rule(console);
}

// A red bar: the label, the three parts and the filler.
void print_dms_bar(Console& console, std::string_view label, const DmsParts& parts) {
    set_colors(console, std::nullopt, kRed);
    print_text(console, label);
    print_number(console, parts.degrees);
    print_number(console, parts.minutes);
    print_number(console, parts.seconds);
    print_text(console, kBarFiller, LineEnd::end);
    set_colors(console, std::nullopt, kBlue);
}

void print_dms_block(Console& console, const LocatorCentre& centre) {
    print_star_rule(console);
    print_dms_bar(console, kDmsLatitude, split_dms(centre.latitude_deg));
    print_star_rule(console);
    print_star_rule(console);
    print_dms_bar(console, kDmsLongitude, split_dms(centre.longitude_deg));
    print_star_rule(console);
    print_star_rule(console);
    print_text(console, kSignOff, LineEnd::end);
    print_star_rule(console);
}

}  // namespace

RepeatAnswer show_coordinate_result(Console& console, ToCoordinatesState& state,
                                    const LocatorCentre& centre) {
    print_decimal_line(console, kDecimalLatitude, centre.latitude_deg);
    print_decimal_line(console, kDecimalLongitude, centre.longitude_deg);
    print_dms_block(console, centre);
    if (input_text(console, kRepeatPrompt, state.repeat_answer) != ReadOutcome::accepted)
        return RepeatAnswer::unread;
    return repeat_answer_of(state.repeat_answer);
}

}  // namespace wwl
