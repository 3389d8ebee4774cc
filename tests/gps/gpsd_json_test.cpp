#include "gps/gpsd_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gps/gps_options.hpp"

namespace wwl {
namespace {

TEST(GpsdReport, ReadsAPositionReport) {
    GpsReport report;
    bool timed = false;
    ASSERT_TRUE(read_gpsd_report(
        R"({"class":"TPV","device":"/dev/pts/1","mode":3,"time":"2026-12-31T14:02:07.000Z",)"
        R"("ept":0.005,"lat":52.520000000,"lon":13.500030000,"altHAE":85.0000,"eph":19.000})",
        report, timed));
    EXPECT_TRUE(timed);
    EXPECT_EQ(report.mode, 3);
    EXPECT_TRUE(report.has_position);
    EXPECT_DOUBLE_EQ(report.position.latitude_deg, 52.52);
    EXPECT_DOUBLE_EQ(report.position.longitude_deg, 13.50003);
    EXPECT_EQ(utc_text(report.time), "2026-12-31T14:02:07Z");
}

TEST(GpsdReport, WithoutTimeOrPosition) {
    GpsReport report;
    report.time = 42;
    bool timed = true;
    ASSERT_TRUE(
        read_gpsd_report(R"({"class":"TPV","device":"/dev/pts/1","mode":1})", report, timed));
    EXPECT_FALSE(timed);
    EXPECT_EQ(report.time, 42);  // the caller's time stays
    EXPECT_EQ(report.mode, 1);
    EXPECT_FALSE(report.has_position);
}

TEST(GpsdReport, NestedValuesAreSkipped) {
    GpsReport report;
    bool timed = false;
    ASSERT_TRUE(read_gpsd_report(
        R"( {"class":"TPV","x":{"a":[1,{"b":null}],"c":"\"}\u00e9"},"mode":2,"lat":-33.87,"lon":151.21} )",
        report, timed));
    EXPECT_EQ(report.mode, 2);
    EXPECT_DOUBLE_EQ(report.position.longitude_deg, 151.21);
}

TEST(GpsdReport, OtherLinesAreLeft) {
    for (const char* line :
         {R"({"class":"VERSION","release":"3.22","proto_major":3,"proto_minor":14})",
          R"({"class":"SKY","satellites":[{"PRN":1}]})", R"({"class":"TPV","mode":3)",
          R"({"class":"TPV","mode":3}x)", R"({"class":"TPV","lat":52.5,,"lon":13})",
          R"([{"class":"TPV"}])", "", "garbage",
          R"({"class":"TPV","c":"a)"
          "\x01"
          R"("})"}) {
        GpsReport report;
        bool timed = false;
        EXPECT_FALSE(read_gpsd_report(line, report, timed)) << line;
    }
}

// The poles and the antimeridian are on the globe; a degree past them is not.
TEST(GpsdReport, APositionOffTheGlobeIsNone) {
    const std::vector<std::pair<const char*, bool>> cases = {
        {R"({"class":"TPV","mode":3,"lat":90,"lon":13})", true},
        {R"({"class":"TPV","mode":3,"lat":-90,"lon":13})", true},
        {R"({"class":"TPV","mode":3,"lat":52.5,"lon":180})", true},
        {R"({"class":"TPV","mode":3,"lat":52.5,"lon":-180})", true},
        {R"({"class":"TPV","mode":3,"lat":91,"lon":13})", false},
        {R"({"class":"TPV","mode":3,"lat":-90.5,"lon":13})", false},
        {R"({"class":"TPV","mode":3,"lat":52.5,"lon":181})", false},
    };
    for (const auto& [line, on_the_globe] : cases) {
        GpsReport report;
        bool timed = false;
        ASSERT_TRUE(read_gpsd_report(line, report, timed)) << line;
        EXPECT_EQ(report.has_position, on_the_globe) << line;
    }
}

TEST(UtcTime, ReadAndWritten) {
    double time = 0;
    ASSERT_TRUE(read_utc("1970-01-01T00:00:00Z", time));
    EXPECT_EQ(time, 0);
    ASSERT_TRUE(read_utc("2024-02-29T23:59:59.5Z", time));
    EXPECT_EQ(time, 1709251199.5);
    EXPECT_EQ(utc_text(time), "2024-02-29T23:59:59Z");
    EXPECT_EQ(utc_text(1798725727), "2026-12-31T14:02:07Z");
    EXPECT_FALSE(read_utc("2024-13-01T00:00:00Z", time));
    EXPECT_FALSE(read_utc("2024-02-29 23:59:59Z", time));
}

struct OptionsCase {
    std::vector<std::string> args;
    GpsArguments read;
    const char* host = "localhost";
    int port = kGpsdPort;
};

TEST(GpsArguments, AddressesAndOptions) {
    using enum GpsArguments;
    const std::vector<OptionsCase> cases = {
        {{"--gps"}, run},
        {{"--gps", "127.0.0.1:29470"}, run, "127.0.0.1", 29470},
        {{"--gps", "gpshost"}, run, "gpshost"},
        {{"--gps", "[::1]:3000"}, run, "::1", 3000},
        {{"--gps", "::1"}, run, "::1"},
        {{"--gps", "--json", "--every", "5", "--settle", "0"}, run},
        {{"--json", "--gps", "--precision", "4"}, run},
        {{"--gps", "--precision=4", "--settle=0.5"}, run},
        {{"--gps", "--", "gpshost"}, run, "gpshost"},
        {{"--gps", "host:0"}, refused},
        {{"--gps", "host:"}, refused},
        {{"--gps", "-5"}, refused},            // a number, not an option, and no host
        {{"--gps", "--every", "5"}, misused},  // --every goes with --json
        {{"--gps", "--json", "--every", "0"}, refused},
        {{"--gps", "--settle", "-1"}, refused},
        {{"--gps", "--precision", "8"}, misused},
        {{"--gps", "--settle"}, misused},
        {{"--gps", "--bogus"}, misused},
        {{"--gps", "JO62rm"}, run, "JO62rm"},
        {{"--gps", "a", "b"}, misused},
        {{"--gps", "--help"}, help},
        {{"-h", "--gps", "--every", "5"}, help},
        {{"--gps", "-h", "--bogus"}, misused},
        {{"--gps", "--target", "JN45ab", "127.0.0.1:29470"}, run, "127.0.0.1", 29470},
        {{"--gps", "--target=jn45"}, run},
        {{"--gps", "--target", "JN45a"}, refused},
        {{"--gps", "--target", "52.5,13.4"}, run},
        {{"--gps", "--target=-33.87, 151.21", "--rotate=127.0.0.1:45330"}, run},
        {{"--gps", "--target", "52.5"}, refused},
        {{"--gps", "--target"}, misused},
        {{"--gps", "--target", "JN45ab", "--rotate"}, run},
        {{"--gps", "--target", "JN45ab", "--rotate=127.0.0.1:45330"}, run},
        {{"--gps", "--target", "JN45ab", "--rotate=host:0"}, refused},
        {{"--gps", "--rotate"}, misused},  // --rotate goes with --target
    };
    for (const OptionsCase& c : cases) {
        std::vector<std::string_view> args(c.args.begin(), c.args.end());
        GpsOptions options;
        std::string error;
        const GpsArguments read =
            parse_gps_options(args.data(), static_cast<int>(args.size()), options, error);
        const std::string shown = testing::PrintToString(c.args);
        EXPECT_EQ(read, c.read) << shown << ": " << error;
        if (read == run && c.read == run) {
            EXPECT_EQ(options.host, c.host) << shown;
            EXPECT_EQ(options.port, c.port) << shown;
        }
    }
}

TEST(GpsArguments, AddressAsMessagesTellIt) {
    GpsOptions options;
    EXPECT_EQ(gpsd_address(options), "localhost:2947");
    options.host = "::1";
    EXPECT_EQ(gpsd_address(options), "[::1]:2947");
}

}  // namespace
}  // namespace wwl
