// The texts a command's table gives: its help, and what follows a usage
// error's message.
#include <algorithm>

#include "grid/geodesic.hpp"
#include "options/options.hpp"

namespace wwl {

namespace {

// "  -h, --help" or "      --station LOCATOR".
std::string option_head(const Option& option) {
    std::string head = "  ";
    if (option.letter != 0) {
        head += '-';
        head += option.letter;
        head += ", ";
    } else {
        head += "    ";
    }
    head += option.name;
    if (!option.optional_argument.empty()) {
        head += argument_text(option);
    } else if (takes_value(option)) {
        head += ' ';
        head += argument_text(option);
    }
    return head;
}

}  // namespace

bool holds_in(Holds holds, const UsageBuild& build) {
    switch (holds) {
        case Holds::always:
            return true;
        case Holds::with_distance:
            return build.distance;
        case Holds::without_distance:
            return !build.distance;
        case Holds::on_unix:
            return !build.windows;
        case Holds::on_windows:
            return build.windows;
    }
    return false;
}

UsageBuild this_build() {
#ifdef _WIN32
    constexpr bool windows = true;
#else
    constexpr bool windows = false;
#endif
    return UsageBuild{geodesic_available(), windows};
}

bool takes_value(const Option& option) {
    return !option.argument.empty() || !option.values.empty();
}

std::string argument_text(const Option& option) {
    if (!option.optional_argument.empty())
        return "[=" + std::string(option.optional_argument) + "]";
    if (option.values.empty())
        return std::string(option.argument);
    std::string text;
    for (const std::string_view value : option.values) {
        if (!text.empty())
            text += '|';
        text += value;
    }
    return text;
}

// The descriptions start in one column, two blanks after the longest head
// of up to kLongestHeadInLine characters; a longer head has its line to
// itself, and its description the next one, in that column.
std::string help_text(const Command& command, const UsageBuild& build) {
    constexpr std::size_t kLongestHeadInLine = 24;
    std::size_t column = 0;
    for (const Option& option : command.options) {
        const std::size_t head = option_head(option).size();
        if (holds_in(option.holds, build) && head <= kLongestHeadInLine)
            column = std::max(column, head + 2);
    }
    std::string text(command.synopsis);
    text += command.about;
    text += "Options:\n";
    for (const Option& option : command.options) {
        if (!holds_in(option.holds, build))
            continue;
        std::string line = option_head(option);
        if (!option.description.empty()) {
            std::size_t start = 0;  // of the description's line
            if (line.size() + 2 > column) {
                line += '\n';
                start = line.size();
            }
            line.resize(start + column, ' ');
            line += option.description;
        }
        text += line;
        text += '\n';
    }
    text += command.epilogue;
    return text;
}

std::string short_usage(const Command& command) {
    return std::string(command.synopsis) + "Try '" + std::string(command.name) +
           " --help' for more information.\n";
}

}  // namespace wwl
