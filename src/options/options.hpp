// The options of a command as a table, the arguments read by it, and the
// texts the table gives: the command's help and what follows the message of
// a usage error. It reads and writes nothing and ends nothing: a command is
// given what was asked, or what is wrong, and writes it itself.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace wwl {

// What a build has that its help and its version tell of: the distance form
// (GeographicLib), and the platform's own ways (Windows or Unix).
struct UsageBuild {
    bool distance = true;
    bool windows = false;
};

// Where an option, or a line of a help, holds.
enum class Holds { always, with_distance, without_distance, on_unix, on_windows };

bool holds_in(Holds holds, const UsageBuild& build);

// The running program's build.
UsageBuild this_build();

struct Option {
    std::string_view name{};  // the long name, as typed: "--precision"
    char letter = 0;          // the short name's letter ('h' for -h); 0: none
    // The name of its value ("N"); empty when it takes none, or when its
    // values are fixed, and then `values` names them.
    std::string_view argument{};
    std::span<const std::string_view> values{};
    // The name of a value that may follow only after '=' ("HOST[:PORT]" for
    // --rotate=HOST[:PORT]): without it the option stands alone.
    std::string_view optional_argument{};
    std::string_view description{};  // one line; empty where the command's usage tells it
    Holds holds = Holds::always;
};

// Whether the word after the option is its value (an optional value comes
// only after '=').
bool takes_value(const Option& option);

// Its value as the help and the manual name it: "N", the fixed values
// ("4|6"), or an optional value with its '=' ("[=HOST[:PORT]]").
std::string argument_text(const Option& option);

struct Command {
    std::string_view name{};      // as it is typed: "wwlocator adif"
    std::string_view synopsis{};  // "Usage: ...", its lines each ending in a newline
    std::span<const Option> options{};
    // The help's lines before the options, and after them.
    std::string_view about{};
    std::string_view epilogue{};
};

// The command's --help: the synopsis, the about lines, a line for each option
// that holds in `build`, the epilogue.
std::string help_text(const Command& command, const UsageBuild& build);

// What follows the message of a usage error: the synopsis, then
// "Try 'NAME --help' for more information.".
std::string short_usage(const Command& command);

// One argument read by a command's table: an option with its value, if it
// takes one, or a positional, which the command gives its own meaning.
struct Argument {
    const Option* option = nullptr;  // null: a positional, `value`
    std::string_view value;
};

// Reads arguments by a command's table: --name, --name value, --name=value,
// -x, -x value. A negative number ("-72.25", "-.5") and "-" are positionals,
// and so is everything after "--".
class ArgumentReader {
  public:
    ArgumentReader(const Command& command, const std::string_view* args, int count);

    // The next argument; false at the end, or at an argument that the table
    // refuses, which error() then tells.
    bool next(Argument& argument);

    // What was wrong ("unrecognized option '--bogus'"); empty at the end.
    const std::string& error() const { return error_; }

  private:
    bool fail(std::string error);

    const Command& command_;
    const std::string_view* args_;
    int count_;
    int at_ = 0;
    bool only_positionals_ = false;
    std::string error_;
};

}  // namespace wwl
