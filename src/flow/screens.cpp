// Start-up, the two mode menus and the farewell.
#include "flow/screens.hpp"

#include "console/line_input.hpp"

namespace wwl {

namespace {

constexpr std::string_view kFirstMenuCoordinates =
    "Si tienes las Coordenadas y quieres el Locator, escribir --> S";
constexpr std::string_view kFirstMenuLocator =
    "Si tienes el Locator y quieres las Coordenadas, escribir --> N";
constexpr std::string_view kFirstMenuPrompt = "Coordenadas --> WW Locator    (S) ";
constexpr std::string_view kSecondMenuLocator =
    "Si tienes el Locator y quieres las Coordenadas, escribir --> S";
constexpr std::string_view kSecondMenuExit =
    "Si quieres salir, escribir --------------------------------> N";
constexpr std::string_view kSecondMenuPrompt = "WW Locator --> Coordenadas    (S) ";
constexpr std::string_view kFarewell = " Ciao e buoni DX  73 da Velantro Q9ZZQ - ZQRT 905 ";

// A menu: two lines between StarRules, then its prompt.
ReadOutcome show_menu(Program& p, std::string_view first, std::string_view second,
                      std::string_view prompt) {
    print_text(p.console, kStarRule, LineEnd::end);
    print_text(p.console, first, LineEnd::end);
    print_text(p.console, second, LineEnd::end);
    print_text(p.console, kStarRule, LineEnd::end);
    return input_text(p.console, prompt, p.menu_answer);
}

}  // namespace

ScreenId screen_after_unread_line(const Console& console) {
    return console.stopped() ? ScreenId::ended : ScreenId::farewell;
}

void start_up(Program& p) {
    set_text_mode(p.console);
    set_colors(p.console, kWhite, std::nullopt);
    set_colors(p.console, std::nullopt, kBlue);
    clear_screen(p.console);
}

ScreenId show_first_menu(Program& p) {
    // Written on the screen that start-up cleared.
    if (show_menu(p, kFirstMenuCoordinates, kFirstMenuLocator, kFirstMenuPrompt) !=
        ReadOutcome::accepted)
        return screen_after_unread_line(p.console);
    return is_yes_answer(p.menu_answer) ? ScreenId::enter_coordinates : ScreenId::second_menu;
}

ScreenId show_second_menu(Program& p) {
    clear_screen(p.console);
    if (show_menu(p, kSecondMenuLocator, kSecondMenuExit, kSecondMenuPrompt) !=
        ReadOutcome::accepted)
        return screen_after_unread_line(p.console);
    return is_yes_answer(p.menu_answer) ? ScreenId::enter_locator : ScreenId::farewell;
}

ScreenId show_farewell(Program& p) {
    set_colors(p.console, std::nullopt, kFarewellBackground);
    clear_screen(p.console);
    print_text(p.console, kFarewell, LineEnd::end);
    end_program(p.console);
    return ScreenId::ended;
}

}  // namespace wwl
