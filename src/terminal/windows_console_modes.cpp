/*
 * Computes the program's console modes from the saved ones, sets output then input, and restores
 * from flags recording which were changed.
 */
#include "terminal/windows_console_modes.hpp"

namespace wwl {

ConsoleModes program_modes(const ConsoleModes& saved) {
    using namespace console_mode;
    ConsoleModes modes;
    // Bits not named here carry over: input 0x1F7 becomes 0x1A8.
    modes.input = (saved.input & ~(processed_input | line_input | echo_input | mouse_input |
                                   quick_edit | virtual_terminal_input)) |
                  window_input | extended_flags;
    modes.output = (saved.output & ~wrap_at_eol) | processed_output | virtual_terminal_processing |
                   disable_newline_auto_return;
    return modes;
}

bool ConsoleModeKeeper::take_over() {
    // Reading the modes again now would save the program's own over the console's.
    if (taken())
        return true;
    ConsoleModes saved;
    if (!access_.get_input(saved.input) || !access_.get_output(saved.output))
        return false;
    saved_ = saved;
    const ConsoleModes wanted = program_modes(saved_);
    // The output first: a console that refuses escape sequences is left
    // untouched, for the transcript.
    if (!access_.set_output(wanted.output))
        return false;
    output_changed_ = true;
    // On refusal only output_changed_ is set, so give_back() restores the output alone.
    if (!access_.set_input(wanted.input)) {
        give_back();
        return false;
    }
    input_changed_ = true;
    return true;
}

void ConsoleModeKeeper::give_back() {
    if (input_changed_) {
        // Cleared before the call, so a repeated give_back() does nothing, even after a failed
        // restore.
        input_changed_ = false;
        access_.set_input(saved_.input);
    }
    if (output_changed_) {
        output_changed_ = false;
        access_.set_output(saved_.output);
    }
}

}  // namespace wwl
