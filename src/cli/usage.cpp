// The texts of --help and of a usage error.
#include "cli/command_line.hpp"

namespace wwl {

const std::string_view kUsage =
    "Usage: wwlocator                    the dialog, an 80x25 console in Spanish\n"
    "       wwlocator LAT LON [--precision 2|4|6|8|10] [--json]  position to locator\n"
    "       wwlocator LOCATOR [--json]   centre of a locator of 2 to 10 characters\n"
    "       wwlocator FROM TO [--json]   distance and bearings (WGS-84 ellipsoid)\n"
    "       wwlocator [OPTIONS] -        one query per line from standard input\n"
    "       wwlocator adif [--station LOC] [--check|--fix] [FILE] | edi [--fix] FILE\n"
    "       wwlocator --help | --version\n"
    "A WW Locator (Maidenhead grid) calculator for radio amateurs.\n"
    "In the dialog latitude is + North and longitude is + West (- for East). On the\n"
    "command line positions are ISO 6709, + North and + East: 41.729167 -72.708333,\n"
    "41.7292N 72.7083W or 41:43:45N 72:42:30W; FROM and TO are locators or LAT,LON.\n"
    "  wwlocator 41.729167 -72.708333     FN31pr\n"
    "  wwlocator FN31pr                   41.729167 -72.708333, 41:43:45N 72:42:30W\n"
    "  wwlocator FN31pr JN45ab            km and bearing, short and long path\n"
    "  wwlocator --json -33.87,151.21     {\"locator\":\"QF56od\",...}\n"
    "  printf 'FN31pr\\n-33.87 151.21\\n' | wwlocator -\n"
    "  wwlocator adif log.adi >out.adi   ADIF log: DISTANCE filled in, findings\n"
    "  wwlocator edi contest.edi         REG1TEST log: points and totals checked\n"
    "Dialog keys: Left Right Home End, Ctrl+Left Ctrl+Right (words), Backspace Del,\n"
    "Ctrl+E (to the end), Esc (whole line), Ins (insert), Enter, Ctrl+C (stop),\n"
    "Ctrl+D on an empty line (end), Ctrl+Z (suspend).\n"
    "Exit status: 0 done; 1 a batch line refused, log findings, or a fatal error;\n"
    "2 a usage error; 130 after Ctrl+C; 128+N after signal N.\n"
    "Manual: man wwlocator\n";

const std::string_view kShortUsage =
    "Usage: wwlocator [LAT LON | LOCATOR | FROM TO | -] [--json] [--precision N]\n"
    "Try 'wwlocator --help' for more information.\n";

}  // namespace wwl
