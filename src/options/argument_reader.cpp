#include "options/options.hpp"
#include "text/shown_input.hpp"

namespace wwl {

namespace {

// A negative number is a value, not an option; so is "-" (the standard
// input, or batch mode).
bool is_positional(std::string_view arg) {
    if (arg.size() < 2 || arg[0] != '-')
        return true;
    return (arg[1] >= '0' && arg[1] <= '9') || arg[1] == '.';
}

const Option* by_name(const Command& command, std::string_view name) {
    for (const Option& option : command.options)
        if (option.name == name)
            return &option;
    return nullptr;
}

const Option* by_letter(const Command& command, char letter) {
    for (const Option& option : command.options)
        if (option.letter != 0 && option.letter == letter)
            return &option;
    return nullptr;
}

bool among_values(const Option& option, std::string_view value) {
    if (option.values.empty())
        return true;
    for (const std::string_view fixed : option.values)
        if (fixed == value)
            return true;
    return false;
}

// "4 or 6", "2, 4 or 6".
std::string values_told(const Option& option) {
    std::string text;
    const std::size_t count = option.values.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            text += i + 1 == count ? " or " : ", ";
        text += option.values[i];
    }
    return text;
}

}  // namespace

ArgumentReader::ArgumentReader(const Command& command, const std::string_view* args, int count)
    : command_(command), args_(args), count_(count) {}

bool ArgumentReader::fail(std::string error) {
    error_ = std::move(error);
    at_ = count_;
    return false;
}

bool ArgumentReader::next(Argument& argument) {
    while (at_ < count_) {
        const std::string_view arg = args_[at_++];
        if (only_positionals_ || is_positional(arg)) {
            argument = Argument{nullptr, arg};
            return true;
        }
        if (arg == "--") {
            only_positionals_ = true;
            continue;
        }
        const Option* option = nullptr;
        std::string_view value;
        bool value_given = false;
        if (arg.starts_with("--")) {
            const std::size_t equals = arg.find('=');
            option = by_name(command_, arg.substr(0, equals));
            if (equals != std::string_view::npos) {
                value = arg.substr(equals + 1);
                value_given = true;
            }
        } else if (arg.size() == 2) {
            option = by_letter(command_, arg[1]);
        }
        if (option == nullptr) {
            std::string shown;
            append_shown(shown, arg);
            return fail("unrecognized option '" + shown + "'");
        }
        const std::string_view name = option->name;
        if (!takes_value(*option)) {
            if (value_given && option->optional_argument.empty())
                return fail("option '" + std::string(name) + "' takes no value");
        } else if (!value_given) {
            if (at_ == count_)
                return fail("option '" + std::string(name) + "' needs a value");
            value = args_[at_++];
        }
        if (!among_values(*option, value))
            return fail("option '" + std::string(name) + "' takes " + values_told(*option));
        argument = Argument{option, value};
        return true;
    }
    return false;
}

}  // namespace wwl
