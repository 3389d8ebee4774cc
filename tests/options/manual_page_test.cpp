// The manual page's OPTIONS held to the commands' tables: every option of
// every command is there, under its command, with the same short name and
// the same argument, and the page has none that a table lacks.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "cli/command_line.hpp"
#include "cli/station_command.hpp"
#include "gps/gps_options.hpp"
#include "logs/log_command.hpp"

namespace wwl {
namespace {

// A line's words as the page shows them: without its macro (".BR"), its
// quotes and its font escapes, "\-" a hyphen.
std::string shown(std::string_view line) {
    if (line.starts_with('.'))
        line.remove_prefix(std::min(line.size(), line.find(' ') + 1));
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            continue;
        if (line[i] != '\\' || i + 1 == line.size()) {
            text += line[i];
        } else if (line[++i] == '-') {
            text += '-';
        } else if (line[i] == 'f') {
            ++i;  // the font's letter
        }
    }
    return text;
}

struct PageOption {
    char letter = 0;
    std::string argument;  // its words joined: "4|6"
};

// The options that a tag names: "-h, --help", "--station LOCATOR".
void read_tag(const std::string& tag, std::map<std::string, PageOption>& options) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : tag + " ") {
        if (c == ' ' || c == ',') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    char letter = 0;
    PageOption* option = nullptr;
    for (const std::string& w : words) {
        if (w.starts_with("--")) {
            option = &options[w];
            option->letter = letter;
        } else if (w.size() == 2 && w[0] == '-') {
            letter = w[1];
            if (option != nullptr)
                option->letter = letter;
        } else if (option != nullptr) {
            option->argument += w;
        }
    }
}

// OPTIONS, by command: the options before its first subsection are the
// program's own ("wwlocator"), each subsection's those of the command it
// is named after.
std::map<std::string, std::map<std::string, PageOption>> page_options(const std::string& page) {
    std::map<std::string, std::map<std::string, PageOption>> parts;
    bool in_options = false;
    bool tag_next = false;
    std::string part = "wwlocator";
    std::size_t start = 0;
    for (std::size_t end; (end = page.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string_view line = std::string_view(page).substr(start, end - start);
        if (line.starts_with(".SH ")) {
            in_options = line == ".SH OPTIONS";
        } else if (!in_options) {
            continue;
        } else if (line.starts_with(".SS ")) {
            part = shown(line);
        } else if (line == ".TP") {
            tag_next = true;
        } else if (tag_next) {
            read_tag(shown(line), parts[part]);
            tag_next = false;
        }
    }
    return parts;
}

std::string letter_text(char letter) {
    return letter == 0 ? "no short name" : std::string("-") + letter;
}

// What the page gets wrong about the commands, a line each.
std::vector<std::string> manual_faults(const std::string& page,
                                       const std::vector<const Command*>& commands) {
    auto parts = page_options(page);
    std::vector<std::string> faults;
    for (const Command* command : commands) {
        const std::string name(command->name);
        std::map<std::string, PageOption>& part = parts[name];
        for (const Option& option : command->options) {
            const std::string told = name + " " + std::string(option.name) + ": ";
            const auto found = part.find(std::string(option.name));
            if (found == part.end()) {
                faults.push_back(told + "not in the page");
                continue;
            }
            if (found->second.argument != argument_text(option))
                faults.push_back(told + "argument '" + found->second.argument + "' in the page, '" +
                                 argument_text(option) + "' in the table");
            if (found->second.letter != option.letter)
                faults.push_back(told + letter_text(found->second.letter) + " in the page, " +
                                 letter_text(option.letter) + " in the table");
            part.erase(found);
        }
        for (const auto& [left, _] : part)
            faults.push_back(name + " " + left + ": not in the table");
    }
    return faults;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ManualPage, OptionsAreTheCommandsTables) {
    const std::string page = read_file(WWLOCATOR_MANUAL);
    ASSERT_NE(page.find(".SH OPTIONS"), std::string::npos) << WWLOCATOR_MANUAL;
    EXPECT_EQ(manual_faults(page, {&command_line_command(), &station_command(), &adif_command(),
                                   &edi_command(), &gps_command()}),
              std::vector<std::string>{});
}

// The check itself, on a page that has an option missing, one with another
// argument, one without its short name, and one no table has; and a
// command that the page lacks.
TEST(ManualPage, CheckFindsWhatThePageGetsWrong) {
    constexpr std::string_view kLengths[] = {"4", "6"};
    const Option options[] = {
        {.name = "--help", .letter = 'h'},
        {.name = "--station", .argument = "LOCATOR"},
        {.name = "--precision", .values = kLengths},
        {.name = "--fix"},
    };
    const Command fixture = {.name = "wwlocator fixture", .options = options};
    const Command absent = {.name = "wwlocator absent", .options = std::span(options, 1)};
    const std::string page =
        ".SH OPTIONS\n"
        ".TP\n.BR \\-\\-help\nHelp.\n"
        ".SS \"wwlocator fixture\"\n"
        ".TP\n.BR \\-h \", \" \\-\\-help\nHelp.\n"
        ".TP\n.BI \\-\\-station \" CALL\"\nThe station.\n"
        ".TP\n.BR \\-\\-precision \" 4 | 6\"\nThe length.\n"
        ".TP\n.B \\-\\-check\nCheck.\n"
        ".SH EXIT STATUS\n"
        ".TP\n.B \\-\\-fix\nNot an option here.\n";
    EXPECT_EQ(
        manual_faults(page, {&fixture, &absent}),
        (std::vector<std::string>{
            "wwlocator fixture --station: argument 'CALL' in the page, 'LOCATOR' in the table",
            "wwlocator fixture --fix: not in the page",
            "wwlocator fixture --check: not in the table",
            "wwlocator absent --help: not in the page",
        }));
}

}  // namespace
}  // namespace wwl
