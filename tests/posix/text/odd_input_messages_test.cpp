// Odd input through every command that shows it in a message: whatever the
// bytes, the standard error is valid UTF-8 and shows the input by the one
// rule (text/shown_input.hpp).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/run_cli.hpp"
#include "support/names.hpp"

namespace wwl {
namespace {

using test::run_cli;

// Whether `text` is UTF-8 as RFC 3629 has it: no overlong form, no
// surrogate, nothing beyond U+10FFFF.
bool is_valid_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        char32_t code = lead;
        if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else if (lead >= 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0x80) {
            return false;
        }
        if (lead > 0xF4 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

struct OddInput {
    const char* name;
    std::string text;
    std::string shown;  // as a message shows it, between its quotes
};

void PrintTo(const OddInput& c, std::ostream* os) {
    *os << c.name;
}

// Where a command shows what it was given: its arguments and its input.
struct Place {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    // A gpsd host is shown whole, not in quotes: the message holds the
    // input's shown text up to where a quoted one is cut.
    bool quoted = true;
};

std::vector<Place> places_of(const std::string& odd) {
    std::vector<Place> places = {
        {"command_line", {odd}, ""},
        {"batch", {"-"}, odd + "\n"},
        {"adif_gridsquare",
         {"adif", "--check", "-"},
         "<CALL:4>W1AW<GRIDSQUARE:" + std::to_string(odd.size()) + ">" + odd + "<EOR>\n"},
        {"adif_station", {"adif", "--station", odd, "-"}, ""},
        {"edi_rcvd_wwl",
         {"edi", "-"},
         "[REG1TEST;1]\nPWWLo=JO62RM\n[QSORecords;1]\n240506;1400;DL1AB;1;59;001;59;001;;" + odd +
             ";6;;N;N;\n"},
    };
    if (std::string_view(WWLOCATOR_GPS_LINK) != "none")
        places.push_back({"gps_host", {"--gps", "--json", odd}, "", false});
    return places;
}

class OddInputMessages : public testing::TestWithParam<OddInput> {};

TEST_P(OddInputMessages, AreValidUtf8AndShowTheInputByTheRule) {
    for (const Place& place : places_of(GetParam().text)) {
        SCOPED_TRACE(place.name);
        const test::ProcessResult r = run_cli(place.args, place.input);
        EXPECT_TRUE(is_valid_utf8(r.errors)) << r.errors;
        std::string expected = GetParam().shown;
        if (place.quoted)
            expected = "\"" + expected + "\"";
        else if (expected.ends_with("..."))
            expected.resize(expected.size() - 3);
        EXPECT_NE(r.errors.find(expected), std::string::npos) << r.errors;
    }
}

const std::string k38(38, 'A');

INSTANTIATE_TEST_SUITE_P(
    Cases, OddInputMessages,
    testing::Values(OddInput{"quote", "FN3\xC3\xA9\"x", "FN3\xC3\xA9?x"},
                    OddInput{"backslash", "FN\\31", "FN\\31"},
                    OddInput{"control_bytes", "FN\x01\x1B[31m\x7F", "FN??[31m?"},
                    OddInput{"invalid_utf8", "FN\xFF\xC3(\xED\xA0\x80", "FN?\?(???"},
                    OddInput{"four_byte_character_at_the_cut", k38 + "\xF0\x9F\x98\x80",
                             k38 + "..."},
                    OddInput{"very_long", std::string(5000, 'B'), std::string(40, 'B') + "..."}),
    test::NameOfCase{});

}  // namespace
}  // namespace wwl
