// The map of `adif --grids --svg` as a viewer shows it: the fixture's map
// rendered by librsvg (rsvg-convert) and read back as pixels (netpbm's
// pngtopnm), each square's fill found at its centre as the printer's own
// projection places it; and every map well-formed XML (xmllint). The picture
// in doc/grids-map.png is this render (`make grids-map`).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/run_cli.hpp"
#include "logs/adif_grids.hpp"
#include "logs/grids_command.hpp"
#include "logs/grids_svg.hpp"
#include "support/process.hpp"
#include "support/programs.hpp"

namespace wwl {
namespace {

using test::found_on_path;
using test::run_cli;
using test::run_program;

const std::string kGrids = std::string(WWLOCATOR_TEST_DATA) + "/logs/grids.adi";

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of the test's own, removed after it.
class Scratch {
  public:
    Scratch() {
        std::string made = (std::filesystem::temp_directory_path() / "wwl-map-XXXXXX").string();
        if (mkdtemp(made.data()) != nullptr)
            path = made;
    }
    ~Scratch() {
        if (!path.empty())
            std::filesystem::remove_all(path);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::filesystem::path path;
};

// A program the test runs, and the Debian package that installs it: when
// it is missing, the test is skipped (and fails in continuous integration,
// which must run it).
void require(const std::string& program, const std::string& package) {
    if (found_on_path(program) != program)
        return;
    const std::string why = program + " is not installed: the test needs the Debian package " +
                            package + " (tools/deps test installs it)";
    if (std::getenv("CI") != nullptr)
        FAIL() << why;
    GTEST_SKIP() << why;
}

// An image as netpbm's P6 holds it: width, height, then 3 bytes a pixel.
struct Picture {
    int width = 0;
    int height = 0;
    std::string rgb;

    std::uint32_t at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return static_cast<std::uint32_t>(static_cast<unsigned char>(rgb[i])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(rgb[i + 1])) << 8 |
               static_cast<unsigned char>(rgb[i + 2]);
    }
};

bool read_ppm(const std::string& bytes, Picture& picture) {
    std::size_t at = 0;
    const auto number = [&]() {
        while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\n' || bytes[at] == '\t'))
            ++at;
        int n = 0;
        while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9')
            n = n * 10 + (bytes[at++] - '0');
        return n;
    };
    if (bytes.compare(0, 2, "P6") != 0)
        return false;
    at = 2;
    picture.width = number();
    picture.height = number();
    if (number() != 255)
        return false;
    picture.rgb = bytes.substr(at + 1);
    return picture.rgb.size() == static_cast<std::size_t>(picture.width) * picture.height * 3;
}

bool near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int x = static_cast<int>((a >> shift) & 0xff),
                  y = static_cast<int>((b >> shift) & 0xff);
        if (std::abs(x - y) > 24)
            return false;
    }
    return true;
}

// How many of the 9 pixels about the page's point (x, y) are of `fill`: a
// coast or a border drawn over a square may cross a few.
int pixels_of(const Picture& picture, MapPoint point, std::uint32_t fill) {
    const double pixels_a_unit = picture.width / kMapPageWidth;
    const int x = static_cast<int>(point.x * pixels_a_unit);
    const int y = static_cast<int>(point.y * pixels_a_unit);
    int found = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) found += near(picture.at(x + dx, y + dy), fill) ? 1 : 0;
    return found;
}

MapPoint centre_of(const MapView& view, const std::string& square) {
    const CellBounds c = square_bounds(square_index(square));
    return map_point(view, {(c.south_deg + c.north_deg) / 2, (c.west_deg + c.east_deg) / 2});
}

TEST(GridsMap, RenderedFixtureHasEachSquaresFillAtItsCentre) {
    require("rsvg-convert", "librsvg2-bin");
    require("pngtopnm", "netpbm");
    if (IsSkipped() || HasFatalFailure())
        return;
    Scratch scratch;
    ASSERT_FALSE(scratch.path.empty());
    const std::string svg = (scratch.path / "map.svg").string();
    const std::string png = (scratch.path / "map.png").string();
    const test::ProcessResult made =
        run_cli({"adif", "--grids", "--band", "6m", "--svg", svg, kGrids});
    ASSERT_NE(made.exit_status, 2) << made.errors;
    // The width of doc/grids-map.png: a pixel a unit of the page.
    const test::ProcessResult rendered =
        run_program(found_on_path("rsvg-convert"), {"-w", "1188", "-o", png, svg}, "", 60);
    ASSERT_EQ(rendered.exit_status, 0) << rendered.errors;
    const test::ProcessResult ppm = run_program(found_on_path("pngtopnm"), {png}, "", 60);
    ASSERT_EQ(ppm.exit_status, 0) << ppm.errors;
    Picture picture;
    ASSERT_TRUE(read_ppm(ppm.output, picture));
    ASSERT_EQ(picture.width, 1188);
    ASSERT_EQ(picture.height, 840);

    // Where the command put each square: the same squares, the same view.
    GridOptions options;
    options.band = "6m";
    GridCounter counter(options);
    count_grids_in(read_file(kGrids), counter);
    counter.finish();
    const std::vector<MapSquare> squares = grids_map(counter.totals(), options);
    const MapView view = map_view(squares);
    const std::uint32_t worked = kMapFills[static_cast<int>(MapFill::worked)];
    const std::uint32_t confirmed = kMapFills[static_cast<int>(MapFill::confirmed)];

    // The fixture's 6 m squares, as worked out by hand in adif_grids_test.cpp.
    for (const char* square : {"FN42", "FN43", "FN44", "EM79", "FM18"})
        EXPECT_GE(pixels_of(picture, centre_of(view, square), confirmed), 5) << square;
    for (const char* square : {"FN02", "FN01", "EN91", "EN92", "FN20", "FN30"})
        EXPECT_GE(pixels_of(picture, centre_of(view, square), worked), 5) << square;
    // Squares of neither, on land and at sea, beside those worked.
    for (const char* square : {"FN41", "FN33", "EN90", "EM78", "FM19", "FN00"}) {
        EXPECT_EQ(pixels_of(picture, centre_of(view, square), confirmed), 0) << square;
        EXPECT_EQ(pixels_of(picture, centre_of(view, square), worked), 0) << square;
    }
    // And the squares the FFMA still needs on 6 m, in their own fill: a few
    // inland, where no coast or border crosses the centre.
    const std::uint32_t needed = kMapFills[static_cast<int>(MapFill::needed)];
    for (const char* square : {"EM48", "EN52", "DM65", "EM13", "DN70"})
        EXPECT_GE(pixels_of(picture, centre_of(view, square), needed), 5) << square;
    for (const char* square : {"FN42", "FN02"})
        EXPECT_EQ(pixels_of(picture, centre_of(view, square), needed), 0) << square;
}

TEST(GridsMap, EveryMapIsWellFormedXml) {
    require("xmllint", "libxml2-utils");
    if (IsSkipped() || HasFatalFailure())
        return;
    Scratch scratch;
    ASSERT_FALSE(scratch.path.empty());
    const std::string svg = (scratch.path / "map.svg").string();
    struct Map {
        const char* name;
        std::vector<std::string> options;
    };
    for (const Map& map : {Map{"from_dm_to_jo", {}}, Map{"a_region", {"--band", "6m"}},
                           Map{"no_square_the_world", {"--band", "23cm"}},
                           Map{"band_that_xml_escapes", {"--band", "a<&>b"}}}) {
        std::vector<std::string> args = {"adif", "--grids", "--svg", svg};
        args.insert(args.end(), map.options.begin(), map.options.end());
        args.push_back(kGrids);
        const test::ProcessResult made = run_cli(args);
        ASSERT_NE(made.exit_status, 2) << made.errors;
        const test::ProcessResult checked =
            run_program(found_on_path("xmllint"), {"--noout", svg}, "", 60);
        EXPECT_EQ(checked.exit_status, 0) << map.name << ": " << checked.errors;
        EXPECT_EQ(checked.errors, "") << map.name;
    }
}

}  // namespace
}  // namespace wwl
