// The coordinate result: the decimal block, the two red bars of degrees,
// minutes and seconds, and the repeat prompt. It is written below the locator
// entry, on the same screen.
#include <string_view>

#include "console/line_input.hpp"
#include "flow/screens.hpp"
#include "to_coordinates/split.hpp"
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

void print_star_rule(Program& p) {
    print_text(p.console, kStarRule, LineEnd::end);
}

// A decimal value between two StarRules.
void print_decimal_line(Program& p, std::string_view label, float value) {
    print_star_rule(p);
    print_text(p.console, label);
    print_number(p.console, value, LineEnd::end);
    print_star_rule(p);
}

// A red bar: the label, the three parts and the filler.
void print_dms_bar(Program& p, std::string_view label, float degrees, float minutes,
                   float seconds) {
    set_colors(p.console, std::nullopt, kRed);
    print_text(p.console, label);
    print_number(p.console, degrees);
    print_number(p.console, minutes);
    print_number(p.console, seconds);
    print_text(p.console, kBarFiller, LineEnd::end);
    set_colors(p.console, std::nullopt, kBlue);
}

void split_coordinates(Program& p) {
    ToCoordinatesState& s = p.to_coordinates;
    const DmsParts longitude = split_dms(p.coordinates.longitude_deg);
    s.lon_dms_deg = longitude.degrees;
    s.lon_dms_min = longitude.minutes;
    s.lon_dms_sec = longitude.seconds;
    const DmsParts latitude = split_dms(p.coordinates.latitude_deg);
    s.lat_dms_deg = latitude.degrees;
    s.lat_dms_min = latitude.minutes;
    s.lat_dms_sec = latitude.seconds;
}

void print_dms_block(Program& p) {
    const ToCoordinatesState& s = p.to_coordinates;
    print_star_rule(p);
    print_dms_bar(p, kDmsLatitude, s.lat_dms_deg, s.lat_dms_min, s.lat_dms_sec);
    print_star_rule(p);
    print_star_rule(p);
    print_dms_bar(p, kDmsLongitude, s.lon_dms_deg, s.lon_dms_min, s.lon_dms_sec);
    print_star_rule(p);
    print_star_rule(p);
    print_text(p.console, kSignOff, LineEnd::end);
    print_star_rule(p);
}

// The other answers lead to the other conversion, as the locator result's
// other answers lead here.
ScreenId screen_after_repeat_answer(const std::string& answer) {
    if (is_yes_answer(answer))
        return ScreenId::enter_locator;
    if (is_no_answer(answer))
        return ScreenId::farewell;
    return ScreenId::enter_coordinates;
}

}  // namespace

ScreenId show_coordinate_result(Program& p) {
    print_decimal_line(p, kDecimalLatitude, p.coordinates.latitude_deg);
    print_decimal_line(p, kDecimalLongitude, p.coordinates.longitude_deg);
    split_coordinates(p);
    print_dms_block(p);
    if (input_text(p.console, kRepeatPrompt, p.to_coordinates.repeat_answer) !=
        ReadOutcome::accepted)
        return screen_after_unread_line(p.console);
    return screen_after_repeat_answer(p.to_coordinates.repeat_answer);
}

}  // namespace wwl
