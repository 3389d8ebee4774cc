// The texts of --help, of --version and of a usage error. A line of the help
// may hold only in a build with the distance form, or only on Unix or only
// on Windows: the help tells what works where it runs.
#include "cli/command_line.hpp"
#include "grid/geodesic.hpp"
#include "version.hpp"

namespace wwl {

namespace {

struct UsageLine {
    std::string_view text;
    Holds holds = Holds::always;
};

// The options with a short name answer alone (the help, the version): the
// usage's last form names them. The help lists the others in brief.
const Option kCommandLineOptions[] = {
    {.name = "--help", .letter = 'h', .description = "this help"},
    {.name = "--version", .letter = 'V', .description = "the version and the licences"},
    {.name = "--json"},
    {.name = "--geojson", .description = "a Feature, with - a FeatureCollection"},
    {.name = "--bounds", .description = "the cell's edges"},
    {.name = "--contest",
     .description = "IARU Region 1 km and points",
     .holds = Holds::with_distance},
    {.name = "--precision", .argument = "N"},
    {.name = "--from-home", .description = "from wwlocator station", .holds = Holds::with_distance},
    {.name = "--rotate", .optional_argument = "HOST[:PORT]", .holds = Holds::with_distance},
    {.name = "--long-path", .holds = Holds::with_distance},
};

const Command kCommandLine = {
    .name = "wwlocator",
    .synopsis =
        "Usage: wwlocator [LAT LON | LOCATOR | FROM TO | -] [--json | --geojson]\n"
        "       [--precision N] [--bounds] [--contest]\n"
        "       wwlocator FROM TO | --from-home TO [--rotate[=HOST[:PORT]] [--long-path]]\n",
    .options = kCommandLineOptions,
};

// Every line of the help fits 79 columns.
constexpr std::size_t kHelpWidth = 79;

const UsageLine kForms[] = {
    {"Usage: wwlocator                    the dialog, an 80x25 console in Spanish\n"},
    {"       wwlocator LAT LON            position to locator (--precision 2 to 12)\n"},
    {"       wwlocator LOCATOR            centre of a locator of 2 to 12 characters\n"},
    {"       wwlocator FROM TO            distance and bearings (WGS-84 ellipsoid)\n",
     Holds::with_distance},
    {"       wwlocator [OPTIONS] -        one query per line from standard input\n"},
    {"       wwlocator adif|edi ...       ADIF logs' distances, REG1TEST logs' points\n",
     Holds::with_distance},
    {"       wwlocator --gps [HOST:PORT]  the live locator from a GPS receiver (gpsd)\n",
     Holds::on_unix},
};

const UsageLine kRest[] = {
    {"Positions are ISO 6709, + North and + East (in the dialog longitude is + West):\n"},
    {"41.729167 -72.708333, 41.729167, -72.708333, 41:43:45N 72:42:30W, 41\u00B043.75'N.\n"},
    {"  wwlocator 41.729167, -72.708333    FN31pr\n"},
    {"  wwlocator FN31pr JN45ab --contest  km and bearings; contest km and points\n",
     Holds::with_distance},
    {"  wwlocator --json -33.87,151.21     {\"locator\":\"QF56od\",...}\n"},
    {"  printf 'FN31pr\\n-33.87 151.21\\n' | wwlocator --json -\n", Holds::on_unix},
    {"  wwlocator adif --station FN31pr log.adi; wwlocator edi --fix contest.edi\n",
     Holds::with_distance},
    {"  type lines.txt | wwlocator.exe -   one answer per line of lines.txt\n", Holds::on_windows},
    {"  type typed.txt | wwlocator.exe     the dialog's transcript, typed.txt's lines\n",
     Holds::on_windows},
    {"Dialog keys: Left Right Home End, Ctrl+Left Ctrl+Right (words), Backspace Del,\n"},
    {"Ctrl+E (to the end), Esc (whole line), Ins (insert), Enter, Ctrl+C (stop),\n",
     Holds::on_unix},
    {"Ctrl+D on an empty line (end), Ctrl+Z (suspend).\n", Holds::on_unix},
    {"Ctrl+E (to the end), Esc (line), Ins (insert), Enter, Ctrl+C, Ctrl+D (end).\n",
     Holds::on_windows},
    {"Exit status: 0 done; 1 an output or input that fails, a batch line refused,\n"},
    {"log findings or a fatal error in the dialog; 2 a usage error; 141 the output's\n"},
    {"reader has gone; 130 after Ctrl+C; 128+N after signal N. Manual: man wwlocator\n",
     Holds::on_unix},
    {"reader has gone; 130 after Ctrl+C; 129 when the console window is closed.\n",
     Holds::on_windows},
    {"More in README.md, beside wwlocator.exe in its .zip.\n", Holds::on_windows},
};

const UsageLine kVersionNotice[] = {
    {"Copyright (c) 2026 the wwlocator authors, under the MIT License.\n"},
    {"Distance and bearing by GeographicLib, Copyright (c) 2008-2022 Charles Karney,\n",
     Holds::with_distance},
    {"under the MIT License.\n", Holds::with_distance},
};

// "       wwlocator -h | --help | -V | --version".
std::string answering_alone(const Command& command) {
    std::string line = "       " + std::string(command.name) + " ";
    bool first = true;
    for (const Option& option : command.options) {
        if (option.letter == 0)
            continue;
        if (!first)
            line += " | ";
        line += '-';
        line += option.letter;
        line += " | ";
        line += option.name;
        first = false;
    }
    return line + "\n";
}

// "Options: --json; --geojson (a Feature, with - a FeatureCollection); ...",
// its words wrapped at the help's width.
std::string options_in_brief(const Command& command, const UsageBuild& build) {
    std::string list = "Options:";
    const char* between = " ";
    for (const Option& option : command.options) {
        if (option.letter != 0 || !holds_in(option.holds, build))
            continue;
        list += between;
        list += option.name;
        if (!option.optional_argument.empty())
            list += argument_text(option);
        else if (takes_value(option))
            list += " " + argument_text(option);
        if (!option.description.empty())
            list += " (" + std::string(option.description) + ")";
        between = "; ";
    }
    list += ".";
    std::string text;
    std::size_t line_start = 0;
    for (std::size_t start = 0; start < list.size();) {
        std::size_t end = list.find(' ', start);
        if (end == std::string::npos)
            end = list.size();
        const std::string_view word = std::string_view(list).substr(start, end - start);
        if (text.size() > line_start) {
            if (text.size() - line_start + 1 + word.size() > kHelpWidth) {
                text += '\n';
                line_start = text.size();
            } else {
                text += ' ';
            }
        }
        text += word;
        start = end + 1;
    }
    return text + "\n";
}

template <std::size_t N>
std::string lines_for(const UsageLine (&lines)[N], const UsageBuild& build) {
    std::string text;
    for (const UsageLine& line : lines)
        if (holds_in(line.holds, build))
            text += line.text;
    return text;
}

}  // namespace

const Command& command_line_command() {
    return kCommandLine;
}

std::string usage_text(const UsageBuild& build) {
    return lines_for(kForms, build) + answering_alone(kCommandLine) +
           options_in_brief(kCommandLine, build) + lines_for(kRest, build);
}

std::string version_text(const UsageBuild& build) {
    return "wwlocator " + std::string(kVersion) + "\n" + lines_for(kVersionNotice, build);
}

}  // namespace wwl
