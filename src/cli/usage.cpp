// The texts of --help, of --version and of a usage error. A line of the help
// may hold only in a build with the distance form, or only on Unix or only
// on Windows: the help tells what works where it runs.
#include "cli/command_line.hpp"
#include "grid/geodesic.hpp"
#include "version.hpp"

namespace wwl {

namespace {

enum class Shown { always, with_distance, without_distance, on_unix, on_windows };

struct UsageLine {
    std::string_view text;
    Shown shown = Shown::always;
};

const UsageLine kUsage[] = {
    {"Usage: wwlocator                    the dialog, an 80x25 console in Spanish\n"},
    {"       wwlocator LAT LON            position to locator (--precision 2 to 12)\n"},
    {"       wwlocator LOCATOR            centre of a locator of 2 to 12 characters\n"},
    {"       wwlocator FROM TO            distance and bearings (WGS-84 ellipsoid)\n",
     Shown::with_distance},
    {"       wwlocator [OPTIONS] -        one query per line from standard input\n"},
    {"       wwlocator adif|edi ...       ADIF logs' distances, REG1TEST logs' points\n",
     Shown::with_distance},
    {"       wwlocator --gps [HOST:PORT]  the live locator from a GPS receiver (gpsd)\n",
     Shown::on_unix},
    {"       wwlocator -h | --help | -V | --version\n"},
    {"Options: --json; --geojson (a Feature, with - a FeatureCollection); --bounds\n"},
    {"(the cell's edges); --contest (IARU Region 1 km and points); --precision N.\n",
     Shown::with_distance},
    {"(the cell's edges); --precision N.\n", Shown::without_distance},
    {"Positions are ISO 6709, + North and + East (in the dialog longitude is + West):\n"},
    {"41.729167 -72.708333, 41.729167, -72.708333, 41:43:45N 72:42:30W, 41\u00B043.75'N.\n"},
    {"  wwlocator 41.729167, -72.708333    FN31pr\n"},
    {"  wwlocator fn31pr45 --precision 4   the centre of FN31, the cell it is in\n"},
    {"  wwlocator FN31pr JN45ab --contest  km and bearings; contest km and points\n",
     Shown::with_distance},
    {"  wwlocator --json -33.87,151.21     {\"locator\":\"QF56od\",...}\n"},
    {"  printf 'FN31pr\\n-33.87 151.21\\n' | wwlocator --json -\n", Shown::on_unix},
    {"  wwlocator adif --station FN31pr log.adi; wwlocator edi --fix contest.edi\n",
     Shown::with_distance},
    {"  type lines.txt | wwlocator.exe -   one answer per line of lines.txt\n", Shown::on_windows},
    {"  type typed.txt | wwlocator.exe     the dialog's transcript, typed.txt's lines\n",
     Shown::on_windows},
    {"Dialog keys: Left Right Home End, Ctrl+Left Ctrl+Right (words), Backspace Del,\n"},
    {"Ctrl+E (to the end), Esc (whole line), Ins (insert), Enter, Ctrl+C (stop),\n",
     Shown::on_unix},
    {"Ctrl+D on an empty line (end), Ctrl+Z (suspend).\n", Shown::on_unix},
    {"Ctrl+E (to the end), Esc (line), Ins (insert), Enter, Ctrl+C, Ctrl+D (end).\n",
     Shown::on_windows},
    {"Exit status: 0 done; 1 an output or input that fails, a batch line refused,\n"},
    {"log findings or a fatal error in the dialog; 2 a usage error; 141 the output's\n"},
    {"reader has gone; 130 after Ctrl+C; 128+N after signal N. Manual: man wwlocator\n",
     Shown::on_unix},
    {"reader has gone; 130 after Ctrl+C; 129 when the console window is closed.\n",
     Shown::on_windows},
    {"More in README.md, beside wwlocator.exe in its .zip.\n", Shown::on_windows},
};

const UsageLine kVersionNotice[] = {
    {"Copyright (c) 2026 the wwlocator authors, under the MIT License.\n"},
    {"Distance and bearing by GeographicLib, Copyright (c) 2008-2022 Charles Karney,\n",
     Shown::with_distance},
    {"under the MIT License.\n", Shown::with_distance},
};

bool shown_in(Shown shown, const UsageBuild& build) {
    switch (shown) {
        case Shown::always:
            return true;
        case Shown::with_distance:
            return build.distance;
        case Shown::without_distance:
            return !build.distance;
        case Shown::on_unix:
            return !build.windows;
        case Shown::on_windows:
            return build.windows;
    }
    return false;
}

template <std::size_t N>
std::string lines_for(const UsageLine (&lines)[N], const UsageBuild& build) {
    std::string text;
    for (const UsageLine& line : lines)
        if (shown_in(line.shown, build))
            text += line.text;
    return text;
}

}  // namespace

const std::string_view kShortUsage =
    "Usage: wwlocator [LAT LON | LOCATOR | FROM TO | -] [--json | --geojson]\n"
    "       [--precision N] [--bounds] [--contest]\n"
    "Try 'wwlocator --help' for more information.\n";

std::string usage_text(const UsageBuild& build) {
    return lines_for(kUsage, build);
}

std::string version_text(const UsageBuild& build) {
    return "wwlocator " + std::string(kVersion) + "\n" + lines_for(kVersionNotice, build);
}

UsageBuild this_build() {
#ifdef _WIN32
    constexpr bool windows = true;
#else
    constexpr bool windows = false;
#endif
    return UsageBuild{geodesic_available(), windows};
}

}  // namespace wwl
