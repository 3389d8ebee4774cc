// rotctld's replies read, the azimuth chosen in a rotator's range, the
// address, and the turn's texts.
#include "rotator/rotctld_protocol.hpp"

#include <gtest/gtest.h>

#include <string>

#include "rotator/rotator.hpp"

namespace wwl {
namespace {

using Status = RotctldReplyStatus;

// One reply as bytes and what reading it must give. A row whose status is incomplete or garbled
// stops at the status: the test compares nothing after it, so the defaults below stand unused
// there.
struct ReplyCase {
    const char* name;
    RotctldAsk ask;
    std::string bytes;
    Status status;
    // Counts the bytes the reply takes up, its line end included: "RPRT 0\r\n12\n" gives 6 + 2 =
    // 8, and "12\n" stays behind for the next reply.
    std::size_t length = 0;
    // The number after RPRT, negative when refused; it stays 0 for a position or state that is
    // answered.
    int code = 0;
    double first = 0;   // the azimuth, or the range's least
    double second = 0;  // the elevation, or the range's most
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReplyCase; a failure then prints the row's name.
void PrintTo(const ReplyCase& c, std::ostream* os) {
    *os << c.name;
}

// hamlib 4.5's \dump_state, and the one of rotctld started with
// -C min_az=-180,max_az=180.
const std::string kState =
    "1\n1\nmin_az=-180.000000\nmax_az=450.000000\nmin_el=0.000000\nmax_el=90.000000\n"
    "south_zero=0\nrot_type=AzEl\ndone\n";
// Differs from kState only in max_az, so a reader with a fixed range would fail one of the two
// rows.
const std::string kStateHalf =
    "1\n1\nmin_az=-180.000000\nmax_az=180.000000\nmin_el=0.000000\nmax_el=90.000000\n"
    "south_zero=0\nrot_type=AzEl\ndone\n";

class RotctldReplies : public ::testing::TestWithParam<ReplyCase> {};

// The question is passed along with the bytes because it decides their meaning: "RPRT 0\n" answers
// a report but is garbled as a position, which needs two numbers.
TEST_P(RotctldReplies, AreReadWholeOrWaitedFor) {
    const ReplyCase& c = GetParam();
    const RotctldReply reply = read_rotctld_reply(c.ask, c.bytes);
    EXPECT_EQ(reply.status, c.status);
    if (c.status == Status::incomplete || c.status == Status::garbled)
        return;
    EXPECT_EQ(reply.length, c.length);
    EXPECT_EQ(reply.code, c.code);
    // A refusal has a length and a code but no values: "RPRT -6\n" to a position request ends here
    // with 8 and -6.
    if (c.status != Status::answered)
        return;
    // What first and second mean depends on the question; a report has neither, so it takes no
    // branch.
    if (c.ask == RotctldAsk::position) {
        EXPECT_DOUBLE_EQ(reply.azimuth, c.first);
        EXPECT_DOUBLE_EQ(reply.elevation, c.second);
    } else if (c.ask == RotctldAsk::state) {
        EXPECT_DOUBLE_EQ(reply.range.min_azimuth, c.first);
        EXPECT_DOUBLE_EQ(reply.range.max_azimuth, c.second);
    }
}

// Lengths add up line by line: "57.00\n0.00\n" is 6 + 5 = 11. Cutting 5 characters from kState
// removes just "done\n", so a state that ends on a full line still waits for its end. The protocol
// 0 state has no such mark and is complete after its six lines, 15 bytes. The 300 digits without a
// line end are garbled, not incomplete, so a reader does not wait on them forever.
INSTANTIATE_TEST_SUITE_P(
    Replies, RotctldReplies,
    ::testing::Values(
        ReplyCase{"report_done", RotctldAsk::report, "RPRT 0\n", Status::answered, 7},
        ReplyCase{"report_refused", RotctldAsk::report, "RPRT -1\n", Status::refused, 8, -1},
        ReplyCase{"report_half", RotctldAsk::report, "RPRT", Status::incomplete},
        ReplyCase{"report_crlf_then_more", RotctldAsk::report, "RPRT 0\r\n12\n", Status::answered,
                  8},
        ReplyCase{"report_other_line", RotctldAsk::report, "hello\n", Status::garbled},
        ReplyCase{"position", RotctldAsk::position, "57.00\n0.00\n", Status::answered, 11, 0, 57,
                  0},
        ReplyCase{"position_negative", RotctldAsk::position, "-89.40\n10.5\n", Status::answered, 12,
                  0, -89.4, 10.5},
        ReplyCase{"position_azimuth_only", RotctldAsk::position, "57.00\n", Status::incomplete},
        ReplyCase{"position_refused", RotctldAsk::position, "RPRT -6\n", Status::refused, 8, -6},
        ReplyCase{"position_not_a_number", RotctldAsk::position, "north\n0\n", Status::garbled},
        ReplyCase{"position_report_zero_first", RotctldAsk::position, "RPRT 0\n", Status::garbled},
        ReplyCase{"state", RotctldAsk::state, kState, Status::answered, kState.size(), 0, -180,
                  450},
        ReplyCase{"state_as_configured", RotctldAsk::state, kStateHalf, Status::answered,
                  kStateHalf.size(), 0, -180, 180},
        ReplyCase{"state_before_done", RotctldAsk::state, kState.substr(0, kState.size() - 5),
                  Status::incomplete},
        ReplyCase{"state_of_protocol_zero", RotctldAsk::state, "0\n1\n0\n360\n0\n90\n",
                  Status::answered, 15, 0, 0, 360},
        ReplyCase{"state_without_range", RotctldAsk::state, "1\n1\ndone\n", Status::garbled},
        ReplyCase{"state_range_upside_down", RotctldAsk::state,
                  "1\n1\nmin_az=180\nmax_az=-180\ndone\n", Status::garbled},
        ReplyCase{"state_refused", RotctldAsk::state, "RPRT -11\n", Status::refused, 9, -11},
        ReplyCase{"endless_line", RotctldAsk::position, std::string(300, '5'), Status::garbled}),
    [](const auto& info) { return std::string(info.param.name); });

// The bearing is a compass direction, while now and azimuth are on the rotator's own scale, which
// may go below 0 or past 360.
struct AzimuthCase {
    const char* name;
    double bearing;
    double now;
    RotatorRange range;
    bool found;
    double azimuth = 0;
};

void PrintTo(const AzimuthCase& c, std::ostream* os) {
    *os << c.name;
}

class RotatorAzimuth : public ::testing::TestWithParam<AzimuthCase> {};

TEST_P(RotatorAzimuth, IsInTheRotatorsRangeNearestWhereItIs) {
    const AzimuthCase& c = GetParam();
    // Lies outside every range in the table, so a call that returns true without setting the
    // azimuth fails the comparison.
    double azimuth = -1000;
    ASSERT_EQ(azimuth_for_bearing(c.bearing, c.now, c.range, azimuth), c.found);
    if (c.found) {
        EXPECT_DOUBLE_EQ(azimuth, c.azimuth);
    }
}

// Candidates are the bearing and its full turns within the range, and the nearest to now wins. For
// bearing 30 in 0 to 450, both 30 and 390 fit; from 400 they are 370 and 10 away, so 390 is
// chosen. With -90 to 90, bearing 180 fits neither as 180 nor as -180 and is not found. 90.004 is
// just past the edge, but counts as 90 at two decimals.
INSTANTIATE_TEST_SUITE_P(
    Azimuths, RotatorAzimuth,
    ::testing::Values(
        AzimuthCase{"plain_range", 57, 0, {0, 360}, true, 57},
        AzimuthCase{"west_on_half_range", 270, 0, {-180, 180}, true, -90},
        AzimuthCase{"east_on_half_range", 90, 10, {-180, 180}, true, 90},
        AzimuthCase{"south_on_half_range_from_the_east", 180, 170, {-180, 180}, true, 180},
        AzimuthCase{"south_on_half_range_from_the_west", 180, -170, {-180, 180}, true, -180},
        AzimuthCase{"overlap_from_near_the_end", 30, 400, {0, 450}, true, 390},
        AzimuthCase{"overlap_from_the_start", 30, 10, {0, 450}, true, 30},
        AzimuthCase{"north_from_the_west", 0, 350, {0, 360}, true, 360},
        AzimuthCase{"dummy_range_from_the_west", 300, -50, {-180, 450}, true, -60},
        AzimuthCase{"a_bearing_off_a_short_range", 180, 0, {-90, 90}, false},
        AzimuthCase{"rounded_onto_the_edge", 90.004, 0, {-90, 90}, true, 90}),
    [](const auto& info) { return std::string(info.param.name); });

// The two decimals sent are the same precision at which the 90.004 row above lands on its range's
// edge.
TEST(RotatorCommands, SetPositionIsOneLineWithTwoDecimals) {
    EXPECT_EQ(rotctld_set_position(-90, 0), "P -90.00 0.00\n");
    EXPECT_EQ(rotctld_set_position(57.004, 12.5), "P 57.00 12.50\n");
}

// Refused rows leave host and port at their defaults, since the test returns before comparing
// them.
struct AddressCase {
    const char* name;
    const char* text;
    bool read;
    const char* host = "";
    int port = 0;
};

void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << c.name;
}

class RotatorAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(RotatorAddresses, AreHostAndPortOrRefused) {
    const AddressCase& c = GetParam();
    RotatorAddress address;
    ASSERT_EQ(read_rotator_address(c.text, address), c.read);
    if (!c.read)
        return;
    EXPECT_EQ(address.host, c.host);
    EXPECT_EQ(address.port, c.port);
}

// Without a port, 4533 is used. Several colons without brackets are all host, as in "::1", so an
// IPv6 address needs brackets to carry a port. 65536 is one above the largest TCP port.
INSTANTIATE_TEST_SUITE_P(
    Addresses, RotatorAddresses,
    ::testing::Values(AddressCase{"default", "", true, "localhost", 4533},
                      AddressCase{"host", "127.0.0.1", true, "127.0.0.1", 4533},
                      AddressCase{"host_and_port", "127.0.0.1:45330", true, "127.0.0.1", 45330},
                      AddressCase{"bare_ipv6", "::1", true, "::1", 4533},
                      AddressCase{"ipv6_and_port", "[::1]:4533", true, "::1", 4533},
                      AddressCase{"port_missing", "localhost:", false},
                      AddressCase{"port_too_big", "localhost:65536", false},
                      AddressCase{"bracket_unclosed", "[::1", false},
                      AddressCase{"option_like", "-x", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The three numbers are start, present position and target. 28.5 of 57 is half the way, so 10 of
// the 20 places are filled. Going down works alike: from 10 to -90, the bar is full on arrival.
TEST(RotatorTexts, BarRunsFromTheStartToTheTarget) {
    EXPECT_EQ(turn_bar({0, 0, 57}), "0.0 [....................] 57.0 deg, at 0.0");
    EXPECT_EQ(turn_bar({0, 28.5, 57}), "0.0 [##########..........] 57.0 deg, at 28.5");
    EXPECT_EQ(turn_bar({10, -90, -90}), "10.0 [####################] -90.0 deg, at -90.0");
    // The line gives the position reached, -89.4, not the target of -90, beside the bearing asked
    // for: 270 is the same direction as -90.
    EXPECT_EQ(turn_done_line({0, -89.4, -90}, 270),
              "rotator at -89.4 deg, for a bearing of 270.00 deg");
}

}  // namespace
}  // namespace wwl
