// The locator entry: the title, the red prompt line, and the computation of
// the centre of the cell the typed locator names.
#include <string_view>

#include "console/line_input.hpp"
#include "flow/screens.hpp"
#include "to_coordinates/centre.hpp"
#include "to_coordinates/decode.hpp"
#include "to_coordinates/to_coordinates.hpp"

namespace wwl {

namespace {

constexpr std::string_view kTitle =
    "Programa de calculo de las coordenadas        by Q9ZZQ - ZQRT 905 - Octubre 2001";
constexpr std::string_view kLocatorPrompt = "Escribir el  WW Locator con letras MAIUSCULAS :  ";

}  // namespace

ScreenId enter_locator(Program& p) {
    ToCoordinatesState& s = p.to_coordinates;
    clear_screen(p.console);
    print_text(p.console, kStarRule, LineEnd::end);
    print_text(p.console, kTitle, LineEnd::end);
    print_text(p.console, kStarRule, LineEnd::end);
    s.lookup_text = kPackedAlphabet;
    set_colors(p.console, std::nullopt, kRed);
    const ReadOutcome outcome =
        input_text(p.console, kLocatorPrompt, s.locator_text, check_locator);
    set_colors(p.console, std::nullopt, kBlue);
    if (outcome != ReadOutcome::accepted)
        return screen_after_unread_line(p.console);
    decode_locator(p);
    compute_coordinates(p);
    return ScreenId::coordinate_result;
}

}  // namespace wwl
