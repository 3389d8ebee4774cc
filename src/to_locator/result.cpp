// The locator result, printed below the entry lines: the six characters on
// one red bar, then position by position, then the repeat prompt.
#include <string_view>

#include "console/line_input.hpp"
#include "to_locator/to_locator.hpp"

namespace wwl {

namespace {

constexpr std::string_view kSummaryLabel = " WORLD WIDE LOCATOR = ";
// With every character assigned, label, characters and filler make exactly
// one full-width red row.
constexpr std::string_view kSummaryFiller = "                                            ";
// 22 columns of label, four letters of 2 (capital and blank), two numbers of 3 and 44 of filler
// make 80. A letter still empty, because no test has ever assigned it, leaves the row short.
static_assert(kSummaryLabel.size() + 2 * 4 + 3 * 2 + kSummaryFiller.size() == 80);

// The digit labels end without a blank: the number's sign position is one.
constexpr std::string_view kPosition1 = " POSIC. 1 - 1^ LETRA LONG.WWL = ";
constexpr std::string_view kPosition2 = " POSIC. 2 - 2^ LETRA LAT. WWL = ";
constexpr std::string_view kPosition3 = " POSIC. 3 - 1^ NUMER.LONG.WWL =";
constexpr std::string_view kPosition4 = " POSIC. 4 - 2^ NUMER.LAT. WWL =";
constexpr std::string_view kPosition5 = " POSIC. 5 - 1^ LETRA LONG.WWL = ";
constexpr std::string_view kPosition6 = " POSIC. 6 - 2^ LETRA LAT. WWL = ";

constexpr std::string_view kSignOff =
    "            Ciao da Velantro  Q9ZZQ - ZQRT 905 - WWL --> PL08QC  ";
static_assert(kSignOff.size() == 65);

// Letters bring their own blank and numbers their own spacing, so the pieces go out back to back
// and only the filler ends the line.
void print_summary_line(Console& console, const LocatorCharacters& t) {
    set_colors(console, std::nullopt, kRed);
    print_text(console, kSummaryLabel);
    print_text(console, t.lon_field_letter);
    print_text(console, t.lat_field_letter);
    print_number(console, t.lon_square_value);
    print_number(console, t.lat_square_value);
    print_text(console, t.lon_subsquare_letter);
    print_text(console, t.lat_subsquare_letter);
    print_text(console, kSummaryFiller, LineEnd::end);
    // Back to blue before the next line, or the star rule and the position lines would be red too.
    set_colors(console, std::nullopt, kBlue);
}

void print_letter_line(Console& console, std::string_view label, std::string_view letter) {
    print_text(console, label);
    print_text(console, letter, LineEnd::end);
}

// The square digits are kept as floats, so they go through the number printer, whose sign position
// gives the blank that the label leaves out.
void print_digit_line(Console& console, std::string_view label, float digit) {
    print_text(console, label);
    print_number(console, digit, LineEnd::end);
}

// Same order as on the bar: in each pair the longitude character comes before the latitude one.
void print_position_lines(Console& console, const LocatorCharacters& t) {
    print_letter_line(console, kPosition1, t.lon_field_letter);
    print_letter_line(console, kPosition2, t.lat_field_letter);
    print_digit_line(console, kPosition3, t.lon_square_value);
    print_digit_line(console, kPosition4, t.lat_square_value);
    print_letter_line(console, kPosition5, t.lon_subsquare_letter);
    print_letter_line(console, kPosition6, t.lat_subsquare_letter);
}

}  // namespace

// Expects the locator that enter_coordinates has just computed: it only prints state.locator, and
// writes nothing in the state but the repeat answer.
RepeatAnswer show_locator_result(Console& console, ToLocatorState& state) {
    print_text(console, kStarRule, LineEnd::end);
    print_summary_line(console, state.locator);
    print_text(console, kStarRule, LineEnd::end);
    print_position_lines(console, state.locator);
    print_text(console, kStarRule, LineEnd::end);
    print_text(console, kSignOff, LineEnd::end);
    print_text(console, kStarRule, LineEnd::end);
    // When the reading ends in another way than accepted, the text is not interpreted: the caller
    // gets unread, not a yes or no taken from an answer of an earlier pass.
    if (input_text(console, kRepeatPrompt, state.repeat_answer) != ReadOutcome::accepted)
        return RepeatAnswer::unread;
    return repeat_answer_of(state.repeat_answer);
}

}  // namespace wwl
