// The Windows console's modes: which ones the program sets, and the one way
// of saving and giving them back. The console itself is reached through
// ConsoleModeAccess, so the logic runs without a console in the tests. The
// mode bits are the values of the console's own flags.
#pragma once

#include <cstdint>

namespace wwl {

namespace console_mode {
// Input handle.
inline constexpr std::uint32_t processed_input = 0x0001;  // Ctrl+C as a signal
inline constexpr std::uint32_t line_input = 0x0002;
inline constexpr std::uint32_t echo_input = 0x0004;
inline constexpr std::uint32_t window_input = 0x0008;  // size changes as events
inline constexpr std::uint32_t mouse_input = 0x0010;
inline constexpr std::uint32_t quick_edit = 0x0040;      // selecting with the mouse
inline constexpr std::uint32_t extended_flags = 0x0080;  // needed to change quick_edit
inline constexpr std::uint32_t virtual_terminal_input = 0x0200;
// Output handle.
inline constexpr std::uint32_t processed_output = 0x0001;
inline constexpr std::uint32_t wrap_at_eol = 0x0002;
inline constexpr std::uint32_t virtual_terminal_processing = 0x0004;
inline constexpr std::uint32_t disable_newline_auto_return = 0x0008;
}  // namespace console_mode

struct ConsoleModes {
    std::uint32_t input = 0;
    std::uint32_t output = 0;
    friend bool operator==(const ConsoleModes&, const ConsoleModes&) = default;
};

// The modes the program runs in, from the console's own: keys one by one as
// key events, Ctrl+C among them, no echo, size changes reported, no mouse
// and no quick edit (a click would stop the output); the output takes
// escape sequences and a line feed moves down only.
ConsoleModes program_modes(const ConsoleModes& saved);

// Reading and setting the modes of the console's two handles. Each call
// says whether the console did it.
class ConsoleModeAccess {
  public:
    virtual ~ConsoleModeAccess() = default;
    virtual bool get_input(std::uint32_t& mode) = 0;
    virtual bool get_output(std::uint32_t& mode) = 0;
    virtual bool set_input(std::uint32_t mode) = 0;
    virtual bool set_output(std::uint32_t mode) = 0;
};

// Saves the console's modes and sets the program's; gives back exactly the
// ones it changed, once, however the program ends.
class ConsoleModeKeeper {
  public:
    explicit ConsoleModeKeeper(ConsoleModeAccess& access) : access_(access) {}
    ~ConsoleModeKeeper() { give_back(); }
    ConsoleModeKeeper(const ConsoleModeKeeper&) = delete;
    ConsoleModeKeeper& operator=(const ConsoleModeKeeper&) = delete;

    // False when either handle is no console or the console refuses the
    // program's modes (an older console without escape sequences): then
    // every mode is as it was before.
    bool take_over();
    void give_back();
    bool taken() const { return input_changed_ || output_changed_; }
    const ConsoleModes& saved() const { return saved_; }

  private:
    ConsoleModeAccess& access_;
    ConsoleModes saved_;
    bool input_changed_ = false;
    bool output_changed_ = false;
};

}  // namespace wwl
