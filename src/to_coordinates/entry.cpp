// The locator entry: the title, the red prompt line, and the computation of
// the centre of the cell the typed locator names.
#include <optional>
#include <string_view>

#include "grid/locator_to_centre.hpp"
#include "to_coordinates/to_coordinates.hpp"

namespace wwl {

namespace {

constexpr std::string_view kTitle =
    "Programa de calculo de las coordenadas        by Q9ZZQ - ZQRT 905 - Octubre 2001";
constexpr std::string_view kLocatorPrompt = "Escribir el  WW Locator con letras MAIUSCULAS :  ";
constexpr std::string_view kLocatorInvalid = "Locator no valido";

// The check handed to input_text(): every fault becomes the same message, and no fault an empty
// optional.
std::optional<std::string_view> refusal_of_locator(const std::string& text) {
    if (check_locator(text) != LocatorFault::none)
        return kLocatorInvalid;
    return std::nullopt;
}

}  // namespace

ReadOutcome enter_locator(Console& console, ToCoordinatesState& state, LocatorCentre& centre) {
    clear_screen(console);
    print_text(console, kStarRule, LineEnd::end);
    print_text(console, kTitle, LineEnd::end);
    print_text(console, kStarRule, LineEnd::end);
    set_colors(console, std::nullopt, kRed);
    const ReadOutcome outcome =
        input_text(console, kLocatorPrompt, state.locator_text, refusal_of_locator);
    // Done before the outcome is tested, so the prompt's red is replaced whether or not a locator
    // was accepted.
    set_colors(console, std::nullopt, kBlue);
    // Leaving here skips the decoding, so `centre` and the decoded values are not overwritten by a
    // reading that failed.
    if (outcome != ReadOutcome::accepted)
        return outcome;
    // Must come before the computation, which takes its input from `state.decoded` and not from
    // the text.
    decode_locator(state.locator_text, state.decoded);
    compute_coordinates(state.decoded, state.terms, centre);
    return ReadOutcome::accepted;
}

}  // namespace wwl
