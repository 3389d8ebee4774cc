// The texts of --help and of a usage error.
#include "cli/command_line.hpp"

namespace wwl {

const std::string_view kUsage =
    "Usage: wwlocator                    the dialog, an 80x25 console in Spanish\n"
    "       wwlocator LAT LON            position to locator (--precision 2 to 12)\n"
    "       wwlocator LOCATOR            centre of a locator of 2 to 12 characters\n"
    "       wwlocator FROM TO            distance and bearings (WGS-84 ellipsoid)\n"
    "       wwlocator [OPTIONS] -        one query per line from standard input\n"
    "       wwlocator --help | --version\n"
    "Options: --json; --geojson (a Feature, with - a FeatureCollection); --bounds\n"
    "(the cell's edges); --contest (IARU Region 1 km and points); --precision N.\n"
    "A WW Locator (Maidenhead grid) calculator for radio amateurs.\n"
    "In the dialog latitude is + North and longitude is + West (- for East). On the\n"
    "command line positions are ISO 6709, + North and + East: 41.729167 -72.708333,\n"
    "41.729167, -72.708333, 41:43:45N 72:42:30W or 41\u00B043'45\"N 72\u00B042.5'W.\n"
    "  wwlocator 41.729167, -72.708333    FN31pr\n"
    "  wwlocator fn31pr45 --precision 4   the centre of FN31, the cell it is in\n"
    "  wwlocator FN31pr JN45ab            km and bearing, short and long path\n"
    "  wwlocator IO91wm KP20le --contest  ...; contest 1821.566 km 1822 points\n"
    "  wwlocator --json -33.87,151.21     {\"locator\":\"QF56od\",...}\n"
    "  printf 'FN31pr\\n-33.87 151.21\\n' | wwlocator --geojson -\n"
    "Dialog keys: Left Right Home End, Ctrl+Left Ctrl+Right (words), Backspace Del,\n"
    "Ctrl+E (to the end), Esc (whole line), Ins (insert), Enter, Ctrl+C (stop),\n"
    "Ctrl+D on an empty line (end), Ctrl+Z (suspend).\n"
    "Exit status: 0 done; 1 a batch line refused, or a fatal error in the dialog;\n"
    "2 a usage error; 130 after Ctrl+C; 128+N after signal N.\n"
    "Manual: man wwlocator\n";

const std::string_view kShortUsage =
    "Usage: wwlocator [LAT LON | LOCATOR | FROM TO | -] [--json | --geojson]\n"
    "       [--precision N] [--bounds] [--contest]\n"
    "Try 'wwlocator --help' for more information.\n";

}  // namespace wwl
