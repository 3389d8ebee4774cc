// The ADI reader (where a field's data ends, bytes or UTF-8 characters) and
// the ADIF scan run in this process over logs in memory.
#include "logs/adif.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "grid/geodesic.hpp"
#include "logs/adif_scan.hpp"

namespace wwl {
namespace {

// ---- The reader ------------------------------------------------------------------

struct ValueCase {
    // GoogleTest makes the test's name from this through the lambda at the end of the suite below,
    // so it must be unique there and hold just letters, digits and underscores.
    const char* name;
    std::string_view log;  // one record; its first field is the one looked at
    // The data as raw bytes, even where the length counted characters. A hex escape in a literal
    // takes in as many hex digits as follow it, so a case whose text goes on with a to f or a
    // digit right after a byte needs its literal split in two.
    std::string_view value;
    // True if the length was taken as UTF-8 characters because, counted in bytes, the data did not
    // end where a tag follows.
    bool in_characters;
};

class AdifValue : public ::testing::TestWithParam<ValueCase> {};

// Scans one whole record with the end of input declared, so that the reader need not ask for more.
// The value is then cut from the same log, so log and item have to belong together. Where the
// value ends and how it was counted are checked apart, since both readings agree for plain ASCII.
TEST_P(AdifValue, EndsWhereTheRuleSays) {
    const ValueCase& c = GetParam();
    AdifItem item;
    ASSERT_EQ(scan_adif_item(c.log, 0, true, AdifEndTag::eor, item), AdifItemEnd::record);
    ASSERT_FALSE(item.fields.empty());
    EXPECT_EQ(adif_value(c.log, item.fields[0]), c.value);
    EXPECT_EQ(item.fields[0].counted_in_characters, c.in_characters);
}

// "Jos\xC3\xA9" is 5 bytes and 4 characters: with length 5 the bytes end at the blank before the
// tag, with length 4 they would stop inside the last character, so characters are counted. For
// "\xC3\xA1xyz" with length 2, bytes leave "xyz" and characters leave "yz"; neither reaches a tag
// and bytes win. The 9 bytes "<EOR> ok " are data by their length, so the first <EOR> does not end
// the record.
INSTANTIATE_TEST_SUITE_P(
    Lengths, AdifValue,
    ::testing::Values(
        ValueCase{"ascii", "<CALL:5>K1ABC <EOR>", "K1ABC", false},
        ValueCase{"type_indicator", "<FREQ:6:N>14.074<EOR>", "14.074", false},
        ValueCase{"lower_case_tag", "<call:4>dl1x<eor>", "dl1x", false},
        ValueCase{"bytes_of_utf8", "<NAME:5>Jos\xC3\xA9 <EOR>", "Jos\xC3\xA9", false},
        ValueCase{"characters_ending_inside_one", "<NAME:4>Jos\xC3\xA9 <EOR>", "Jos\xC3\xA9", true},
        // As bytes, "M\xC3\xA1lag" leaves "a" before the next tag.
        ValueCase{"characters_leaving_a_tag_readable", "<QTH:6>M\xC3\xA1laga<CALL:2>AB<EOR>",
                  "M\xC3\xA1laga", true},
        // Text after the data that neither reading explains stays text.
        ValueCase{"bytes_when_neither_is_clean", "<QTH:2>\xC3\xA1xyz<EOR>", "\xC3\xA1", false},
        ValueCase{"a_lone_byte_is_a_character", "<NAME:2>\xFFZ<EOR>", "\xFFZ", false},
        ValueCase{"data_holding_a_tag", "<COMMENT:9><EOR> ok <EOR>", "<EOR> ok ", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The end tag asked for decides what ends an item. The first scan looks for <EOH> and gives the
// header with its one field; the second looks for <EOR>, so the <EOH> standing inside the record
// is passed over like text.
TEST(AdifReader, HeaderEndsAtEohOnlyInTheFirstItem) {
    const std::string_view log = "made by hand <PROGRAMID:4>test <EOH>\n<CALL:2>AB <EOH> <EOR>";
    AdifItem item;
    ASSERT_EQ(scan_adif_item(log, 0, true, AdifEndTag::eoh, item), AdifItemEnd::header);
    EXPECT_EQ(item.fields.size(), 1u);
    // Goes on from where the header ended; the same item is filled anew.
    ASSERT_EQ(scan_adif_item(log, item.end, true, AdifEndTag::eor, item), AdifItemEnd::record);
    EXPECT_EQ(log.substr(item.end_tag_begin), "<EOR>");
}

// A header may quote tags of records. <EOR> is no end while <EOH> is asked for, and <CALL> without
// a length is no field that could swallow what follows it.
TEST(AdifReader, OnlyEohEndsAHeader) {
    const std::string_view log = "Exported: <CALL> <EOR> per QSO <CALL:2>AB <EOR>\n<EOH>\n";
    AdifItem item;
    ASSERT_EQ(scan_adif_item(log, 0, true, AdifEndTag::eoh, item), AdifItemEnd::header);
    EXPECT_EQ(log.substr(item.end_tag_begin), "<EOH>\n");
    // The first 30 bytes reach to the end of "per QSO": they hold an <EOR> but no <EOH>, so at the
    // end of input the item is unended and not a record.
    EXPECT_EQ(scan_adif_item(log.substr(0, 30), 0, true, AdifEndTag::eoh, item),
              AdifItemEnd::unended);
    // A log that begins with a tag: its first item ends at either.
    ASSERT_EQ(scan_adif_item("<ADIF_VER:1>3<EOH>", 0, true, AdifEndTag::eoh_or_eor, item),
              AdifItemEnd::header);
    ASSERT_EQ(scan_adif_item("<CALL:2>AB<EOR><EOH>", 0, true, AdifEndTag::eoh_or_eor, item),
              AdifItemEnd::record);
}

// Each '<' before CALL fails in its own way: "< b " and "<by me>" have no length, and "<x:>" has a
// colon with no number after it. None of them may yield a field or hide the real tag behind it.
TEST(AdifReader, TextThatIsNoTagIsSkipped) {
    const std::string_view log = "a < b <by me> <x:> <CALL:2>AB <EOR>";
    AdifItem item;
    ASSERT_EQ(scan_adif_item(log, 0, true, AdifEndTag::eor, item), AdifItemEnd::record);
    ASSERT_EQ(item.fields.size(), 1u);
    EXPECT_EQ(adif_value(log, item.fields[0]), "AB");
}

// The same bytes give two answers. While more input may come, 99 bytes of data are merely not
// there yet; at the end of input the field is kept, marked as overrunning, and its value is cut to
// the 5 bytes that exist.
TEST(AdifReader, LengthPastTheEndOverruns) {
    const std::string_view log = "<CALL:2>AB <COMMENT:99>short";
    AdifItem item;
    EXPECT_EQ(scan_adif_item(log, 0, false, AdifEndTag::eor, item), AdifItemEnd::incomplete);
    ASSERT_EQ(scan_adif_item(log, 0, true, AdifEndTag::eor, item), AdifItemEnd::unended);
    ASSERT_EQ(item.fields.size(), 2u);
    EXPECT_TRUE(item.fields[1].overruns);
    EXPECT_EQ(adif_value(log, item.fields[1]), "short");
}

// The last argument caps the length of an item. What could not be read within it is handed over in
// item.rest, from which the caller can go on skipping to the record's end without holding the
// whole record.
TEST(AdifReader, ItemNotEndingWithinTheLongestIsTooLong) {
    // A length that ends beyond the longest: at once, whatever the input holds.
    const std::string_view declared = "<CALL:2>AB <COMMENT:99999999999999999999>short";
    // One item serves all the scans below. Finding one field again on the second turn of the loop
    // shows that a scan starts its fields afresh.
    AdifItem item;
    // Twenty nines are more than 64 bits can hold, so the length must not wrap round to a small
    // number that would seem to fit. The answer is the same before and at the end of input,
    // because waiting for more cannot make the field shorter.
    for (const bool at_end : {false, true}) {
        ASSERT_EQ(scan_adif_item(declared, 0, at_end, AdifEndTag::eor, item, 64),
                  AdifItemEnd::too_long);
        // CALL alone: the field that is too long is not among the fields but described by the
        // rest, with its tag and the data still to pass.
        EXPECT_EQ(item.fields.size(), 1u);
        EXPECT_EQ(declared.substr(item.rest.from), "short");
        EXPECT_EQ(item.rest.tag, "<COMMENT:99999999999999999999>");
        // More than the 5 bytes of "short" remain, so a skip over this input cannot take the field
        // for finished.
        EXPECT_GT(item.rest.data_left, 5u);
    }
    // Fields that go on past it: the rest starts after the last field read
    // whole, whose end the next tag tells (Bob's is cut short).
    const std::string_view fields = "<CALL:2>AB <NAME:3>Bob <QTH:5>Paris <EOR>";
    // The first 26 bytes end in "<QT". Bob's data is there, but the tag after it is not whole, so
    // whether 3 counts bytes or characters is still open. The rest therefore starts right after
    // AB, and NAME is passed over again with it.
    ASSERT_EQ(scan_adif_item(fields, 0, false, AdifEndTag::eor, item, 26), AdifItemEnd::too_long);
    EXPECT_EQ(fields.substr(item.rest.from), " <NAME:3>Bob <QTH:5>Paris <EOR>");
    // The rest starts between fields, not inside one's data, so the skip has to look for tags at
    // once.
    EXPECT_EQ(item.rest.data_left, 0u);
    EXPECT_TRUE(item.rest.fields);
    // Within the longest, to its last byte, the record ends.
    EXPECT_EQ(scan_adif_item(fields, 0, false, AdifEndTag::eor, item, fields.size()),
              AdifItemEnd::record);
}

// What is left of a long record, passed over in pieces of any size, ends where
// it ends whole: data by its length, '<' of no tag as text.
TEST(AdifReader, RestOfALongRecordEndsAtItsEor) {
    // One letter more than the longest tag and no '>', so this '<' must be given up as text. A
    // skip that went on waiting for its '>' would run into the "<EOR>" behind it and miss the end.
    const std::string tag_of_no_end = "<" + std::string(kAdifLongestTag, 'A');
    // The first "<EOR>" is the 5 bytes of COMMENT's data and must not end the record; the second
    // one does.
    const std::string log = "xx <COMMENT:5><EOR> a < b " + tag_of_no_end + "<EOR>next";
    // Pieces of 1, 3, 9, 27 bytes and so on cut the log at different places, inside tags, lengths
    // and data. What the skip has learned so far is carried from call to call by rest alone.
    for (std::size_t piece = 1; piece <= log.size(); piece *= 3) {
        AdifRest rest;
        std::string held;
        std::size_t at = 0;
        std::size_t fed = 0;
        AdifSkipEnd end = AdifSkipEnd::more;
        while (end == AdifSkipEnd::more) {
            // The skip moves at past what it has finished with. Those bytes are dropped here, and
            // what it left, such as a tag cut in two, is kept at the front of held for the next
            // piece, so at starts at 0 again.
            held.erase(0, at);
            at = 0;
            held += log.substr(fed, piece);
            fed = std::min(log.size(), fed + piece);
            // The third argument tells that no more input follows. The loop counts on the skip
            // then answering with an end and not with more.
            end = skip_adif_rest(held, at, fed == log.size(), rest);
        }
        ASSERT_EQ(end, AdifSkipEnd::record) << piece;
        // What the skip left in held and what was never fed make up the input after the record.
        // Nothing of "next" may be taken, whatever the size of the pieces.
        EXPECT_EQ(held.substr(at) + log.substr(fed), "next") << piece;
        EXPECT_EQ(rest.tag, "<COMMENT:5>");
    }
    AdifRest rest;
    // As if 10 bytes of a field's data were still to pass: "cut" supplies 3 and the input ends, so
    // the record is unended and its field overruns.
    rest.data_left = 10;
    std::size_t at = 0;
    EXPECT_EQ(skip_adif_rest("cut", at, true, rest), AdifSkipEnd::unended);
    EXPECT_TRUE(rest.overruns);
}

// Among the cuts is one between the two bytes of the last letter of "Jos\xC3\xA9", where 4 bytes
// of data are present. Settling for them there would fix the wrong reading, so the answer has to
// stay incomplete until the next tag is seen.
TEST(AdifReader, AnItemCutShortIsIncompleteUntilTheEnd) {
    // Cut anywhere before its <EOR>, a record needs more; at the end it is unended.
    const std::string_view log = "<NAME:4>Jos\xC3\xA9<CALL:2>AB <EOR>";
    // <EOR> is 5 bytes long, so the longest cut holds everything before it and nothing of it.
    for (std::size_t cut = 0; cut + 5 <= log.size(); ++cut) {
        AdifItem item;
        EXPECT_EQ(scan_adif_item(log.substr(0, cut), 0, false, AdifEndTag::eor, item),
                  AdifItemEnd::incomplete)
            << cut;
    }
}

// ---- The scan ----------------------------------------------------------------------

struct ScanRun {
    std::string out;
    std::string err;
    AdifTotals totals;
};

// Runs one scan from memory to memory. The sinks point at the strings of run, which outlive them.
// A chunk other than 0 makes the source give the log in pieces of that size; the tests take the
// run with 0 as the one that the pieces must match. The totals are returned too, since the summary
// is written from them and not by the scan.
ScanRun run_scan(std::string_view log, const AdifOptions& options = {}, std::size_t chunk = 0) {
    ScanRun run;
    LogSource in;
    in.memory = log;
    in.chunk = chunk;
    LogSink out{-1, &run.out, false, {}};
    LogSink err{-1, &run.err, true, {}};
    run_adif_scan(in, out, err, options, run.totals);
    return run;
}

// For tests that expect a computed DISTANCE. Skipping in SetUp keeps the test body from running in
// a build without the geodesic. The parameterized suites that need a distance have fixtures of
// their own and make the same check in their bodies.
class AdifScan : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!geodesic_available())
            GTEST_SKIP() << "built without GeographicLib";
    }
};

// The line break between JN45ab and <EOR> is repeated after the new field, so DISTANCE gets a line
// of its own as the fields before it have. The second record has no locator: it stays unchanged,
// is not reported, and does not count in changed.
TEST_F(AdifScan, FillsDistanceBeforeEorWithTheSameBlanks) {
    const ScanRun r =
        run_scan("<MY_GRIDSQUARE:6>FN31pr <GRIDSQUARE:6>JN45ab\n<EOR>\n<CALL:2>AB<EOR>\n");
    EXPECT_EQ(r.out,
              "<MY_GRIDSQUARE:6>FN31pr <GRIDSQUARE:6>JN45ab\n<DISTANCE:6>6268.9\n<EOR>\n"
              "<CALL:2>AB<EOR>\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.totals.changed, 1);
}

// The long path goes the other way round the earth: 33712.6 km and the short 6268.9 km make
// 39981.5 km together. There is no blank before <EOR> here, so none is put around DISTANCE.
TEST_F(AdifScan, LongPathWhenAntPathIsL) {
    // A std::string and not a const char*, so that the literals on both sides can be joined to it
    // with +.
    for (const std::string path : {"L", "l"}) {
        const ScanRun r =
            run_scan("<MY_GRIDSQUARE:6>FN31pr<GRIDSQUARE:6>JN45ab<ANT_PATH:1>" + path + "<EOR>");
        EXPECT_EQ(r.out, "<MY_GRIDSQUARE:6>FN31pr<GRIDSQUARE:6>JN45ab<ANT_PATH:1>" + path +
                             "<DISTANCE:7>33712.6<EOR>");
    }
}

// The station takes the place of MY_GRIDSQUARE: the same FN31pr gives the same 6268.9 km as when
// the record holds it. has_station has to be set beside it, as the decoded position alone does not
// say that one was given.
TEST_F(AdifScan, StationFromTheCommandLineWhenTheRecordHasNone) {
    AdifOptions options;
    ASSERT_EQ(decode_maidenhead("FN31pr", options.station), MaidenheadFault::none);
    options.has_station = true;
    EXPECT_EQ(run_scan("<GRIDSQUARE:6>JN45ab <EOR>", options).out,
              "<GRIDSQUARE:6>JN45ab <DISTANCE:6>6268.9 <EOR>");
    // Without one the record stays as it is, and that is said once.
    const ScanRun r = run_scan("<GRIDSQUARE:6>JN45ab <EOR><GRIDSQUARE:4>JN45 <EOR>");
    EXPECT_EQ(r.out, "<GRIDSQUARE:6>JN45ab <EOR><GRIDSQUARE:4>JN45 <EOR>");
    // One line with a count at the end of the run, not a finding for each record.
    EXPECT_EQ(r.err,
              "wwlocator: records without a station locator (MY_GRIDSQUARE or --station), so "
              "without DISTANCE: 2\n");
}

// The first 8 characters stay in the field and the other 2 or 4 go to a new _EXT field right after
// it, with the blank between fields repeated. The type indicator S stays with the original field,
// and a name in lower case gets its _ext in lower case. Lengths are rewritten to match: 10 becomes
// 8 and 2, 12 becomes 8 and 4.
TEST_F(AdifScan, SplitsLocatorsOfTenAndTwelveCharacters) {
    const ScanRun r = run_scan(
        "<GRIDSQUARE:10:S>IO91wm48xk <my_gridsquare:12>fn31pr48xk55 <DISTANCE:6>5429.1 <EOR>");
    EXPECT_EQ(r.out,
              "<GRIDSQUARE:8:S>IO91wm48 <GRIDSQUARE_EXT:2>xk <my_gridsquare:8>fn31pr48 "
              "<my_gridsquare_ext:4>xk55 <DISTANCE:6>5429.1 <EOR>");
    EXPECT_EQ(r.err, "");
}

TEST_F(AdifScan, EightCharacterLocatorIsNotSplit) {
    const ScanRun r = run_scan("<MY_GRIDSQUARE:8>FN31pr48 <GRIDSQUARE:8>IO91wm48 <EOR>");
    EXPECT_EQ(r.out, "<MY_GRIDSQUARE:8>FN31pr48 <GRIDSQUARE:8>IO91wm48 <DISTANCE:6>5428.1 <EOR>");
}

// IO91wm48 and xk are joined to IO91wm48xk before measuring. Behind a locator of 6 characters the
// same xk would stand where the digits of the fourth pair belong, so it is reported.
TEST_F(AdifScan, ExtExtendsAnEightCharacterLocator) {
    const ScanRun r =
        run_scan("<MY_GRIDSQUARE:6>FN31pr <GRIDSQUARE:8>IO91wm48 <GRIDSQUARE_EXT:2>xk <EOR>");
    EXPECT_EQ(r.out,
              "<MY_GRIDSQUARE:6>FN31pr <GRIDSQUARE:8>IO91wm48 <GRIDSQUARE_EXT:2>xk "
              "<DISTANCE:6>5429.1 <EOR>");
    EXPECT_EQ(
        run_scan("<MY_GRIDSQUARE:6>FN31pr <GRIDSQUARE:6>IO91wm <GRIDSQUARE_EXT:2>xk <EOR>").err,
        "wwlocator: record 1: GRIDSQUARE_EXT \"xk\" extends only a locator of 8 "
        "characters\n");
}

// COMMENT:4 of "\xC3\xA9\xC3\xA9\xC3\xA9 x" ends at no tag, whether its 4 are bytes or
// characters: where it ends is a guess, which the split and the DISTANCE would move when the
// log is read again. The record is left as it came, and that is said; the rest is fixed.
TEST_F(AdifScan, RecordWithAFieldEndingAtNoTagIsLeftAsItCame) {
    // Read as 4 bytes the data leaves one accented letter and "x" before the next tag; read as 4
    // characters it takes all three letters and the blank and still leaves "x". The record also
    // holds a locator of 10 characters and a pair to measure, so leaving it alone means that both
    // changes are held back.
    const std::string unsure =
        "<CALL:4>F5XX <COMMENT:4>\xC3\xA9\xC3\xA9\xC3\xA9 x <MY_GRIDSQUARE:6>FN31pr "
        "<GRIDSQUARE:10>IO91wm48xk <EOR>\n";
    const std::string sure = "<MY_GRIDSQUARE:6>FN31pr <GRIDSQUARE:6>JN45ab <EOR>\n";
    const ScanRun r = run_scan(unsure + sure);
    EXPECT_EQ(r.out, unsure +
                         "<MY_GRIDSQUARE:6>FN31pr <GRIDSQUARE:6>JN45ab <DISTANCE:6>6268.9 "
                         "<EOR>\n");
    EXPECT_EQ(r.err,
              "wwlocator: record 1, CALL F5XX: <COMMENT:4> ends at no tag, in bytes or in "
              "characters: the record is left as it is\n");
    EXPECT_EQ(r.totals.changed, 1);
    // Reading the output once more changes nothing: the DISTANCE filled in the first time is
    // within the tolerance, and the unsure record is left alone again.
    EXPECT_EQ(run_scan(r.out).out, r.out);
}

// Whatever its bytes, a record with a field that ends at no tag is reported
// and left as it came, whether or not it had anything to change.
struct UnsureCase {
    const char* name;
    std::string_view record;
    // The tag as the finding must quote it, length included.
    std::string_view tag;
};

class AdifUnsureEnd : public ::testing::TestWithParam<UnsureCase> {};

// Each record starts with CALL AB, because the expected finding names it. No geodesic is needed,
// as nothing is filled in here.
TEST_P(AdifUnsureEnd, IsReportedAndTheRecordLeftAsItCame) {
    const ScanRun r = run_scan(GetParam().record);
    EXPECT_EQ(r.out, GetParam().record);
    EXPECT_EQ(r.err, "wwlocator: record 1, CALL AB: " + std::string(GetParam().tag) +
                         " ends at no tag, in bytes or in characters: the record is left as it "
                         "is\n");
    EXPECT_EQ(r.totals.changed, 0);
}

// Where the reader settles for bytes, the scan refuses to write: "Jose" with length 3 leaves "e",
// and "Paris" with length 4 leaves "s". The first record has both locators and would otherwise get
// a DISTANCE; the others have nothing to fill in and are reported all the same.
INSTANTIATE_TEST_SUITE_P(
    Fields, AdifUnsureEnd,
    ::testing::Values(
        UnsureCase{"ascii_one_short",
                   "<CALL:2>AB <NAME:3>Jose <MY_GRIDSQUARE:6>FN31pr <GRIDSQUARE:6>JN45ab <EOR>",
                   "<NAME:3>"},
        UnsureCase{"ascii_before_eor", "<CALL:2>AB <QTH:4>Paris<EOR>", "<QTH:4>"},
        UnsureCase{"utf8_with_nothing_to_change", "<CALL:2>AB <QTH:2>\xC3\xA1xyz <EOR>",
                   "<QTH:2>"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DistanceCase {
    const char* name;
    // The data of the DISTANCE field that the record already has; its length is worked out from
    // this, so an empty one becomes <DISTANCE:0>.
    std::string_view claimed;
    bool fix;
    std::string_view out;  // the DISTANCE field written
    bool reported;
};

class AdifDistance : public ::testing::TestWithParam<DistanceCase> {};

// The expected output differs from the input in the DISTANCE field at most. Whether it is reported
// is independent of whether it is replaced: a fix is still told, and an empty field is filled
// without a word.
TEST_P(AdifDistance, KeptReportedOrReplaced) {
    if (!geodesic_available())
        GTEST_SKIP() << "built without GeographicLib";
    const DistanceCase& c = GetParam();
    const std::string log = "<CALL:2>AB <MY_GRIDSQUARE:6>FN31pr <GRIDSQUARE:6>JN45ab <DISTANCE:" +
                            std::to_string(c.claimed.size()) + ">" + std::string(c.claimed) +
                            " <EOR>";
    AdifOptions options;
    options.fix = c.fix;
    const ScanRun r = run_scan(log, options);
    EXPECT_EQ(r.out, "<CALL:2>AB <MY_GRIDSQUARE:6>FN31pr <GRIDSQUARE:6>JN45ab " +
                         std::string(c.out) + " <EOR>");
    if (c.reported)
        EXPECT_EQ(r.err, "wwlocator: record 1, CALL AB: DISTANCE \"" + std::string(c.claimed) +
                             "\" disagrees with the computed 6268.9 km\n");
    else
        EXPECT_EQ(r.err, "");
}

// Against the computed 6268.9 km, 6269.8 and 6268 are each 0.9 km off and stay, the second even
// with fix set; 6270 is 1.1 km off and is reported. Text that is no number counts as disagreeing.
// An empty field makes no claim, so it is filled even without fix.
INSTANTIATE_TEST_SUITE_P(
    Claims, AdifDistance,
    ::testing::Values(DistanceCase{"within_a_km", "6269.8", false, "<DISTANCE:6>6269.8", false},
                      DistanceCase{"whole_km", "6268", true, "<DISTANCE:4>6268", false},
                      DistanceCase{"off_kept", "6270", false, "<DISTANCE:4>6270", true},
                      DistanceCase{"off_fixed", "6270", true, "<DISTANCE:6>6268.9", true},
                      DistanceCase{"not_a_number", "far", true, "<DISTANCE:6>6268.9", true},
                      DistanceCase{"empty_filled", "", false, "<DISTANCE:6>6268.9", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadLocatorCase {
    const char* name;
    std::string_view grid;
};

class AdifBadLocator : public ::testing::TestWithParam<BadLocatorCase> {};

// A finding names the QSO by record number, CALL and, when the record has one, QSO_DATE. The
// record is no longer counted as located, and no DISTANCE is guessed, so this holds with or
// without the geodesic.
TEST_P(AdifBadLocator, IsReportedAndTheRecordKept) {
    const std::string record =
        "<CALL:4>F5XX <QSO_DATE:8>20240108 <MY_GRIDSQUARE:6>FN31pr "
        "<GRIDSQUARE:" +
        std::to_string(GetParam().grid.size()) + ">" + std::string(GetParam().grid) + " <EOR>\n";
    const ScanRun r = run_scan(record);
    EXPECT_EQ(r.out, record);
    EXPECT_EQ(r.err, "wwlocator: record 1, CALL F5XX, QSO_DATE 20240108: GRIDSQUARE \"" +
                         std::string(GetParam().grid) +
                         "\" is not a locator: 2, 4, 6, 8, 10 or 12 characters\n");
    EXPECT_EQ(r.totals.findings, 1);
    EXPECT_EQ(r.totals.located, 0);
}

// RR73 has the form of a locator of four characters but is also a usual sign-off in FT8 contacts,
// so it is refused in either case. The first letters of a locator go from A to R, which rules out
// SN45. VARIOUS and JN45AB1 have 7 characters, and the last grid has 14.
INSTANTIATE_TEST_SUITE_P(Grids, AdifBadLocator,
                         ::testing::Values(BadLocatorCase{"reply_RR73", "RR73"},
                                           BadLocatorCase{"reply_lower_case", "rr73"},
                                           BadLocatorCase{"VARIOUS", "VARIOUS"},
                                           BadLocatorCase{"odd_length", "JN45AB1"},
                                           BadLocatorCase{"field_beyond_R", "SN45"},
                                           BadLocatorCase{"fourteen", "JN45ab12cd34ef"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A field given twice leaves it open which value is meant (many readers take
// the last, this scan took the first): both are named, and the record is
// written as it came.
struct TwiceCase {
    const char* name;
    std::string_view record;
    bool fix;
    std::string_view finding;  // after "wwlocator: record 1, CALL AB: "
};

class AdifFieldTwice : public ::testing::TestWithParam<TwiceCase> {};

// The fix option makes no difference here: with two values there is no telling which one it should
// replace.
TEST_P(AdifFieldTwice, IsReportedAndTheRecordLeftAsItCame) {
    const TwiceCase& c = GetParam();
    AdifOptions options;
    options.fix = c.fix;
    const ScanRun r = run_scan(c.record, options);
    EXPECT_EQ(r.out, c.record);
    EXPECT_EQ(r.err, "wwlocator: record 1, CALL AB: " + std::string(c.finding) + "\n");
    EXPECT_EQ(r.totals.changed, 0);
}

// An empty value counts as given, so <DISTANCE:0> before 9999 is a pair. Names are compared
// without regard to case, and COMMENT shows that the rule also holds for fields that play no part
// in the distance.
INSTANTIATE_TEST_SUITE_P(
    Fields, AdifFieldTwice,
    ::testing::Values(
        TwiceCase{"distance_with_fix",
                  "<CALL:2>AB <MY_GRIDSQUARE:6>FN31pr <GRIDSQUARE:6>JN45ab <DISTANCE:0> "
                  "<DISTANCE:4>9999 <EOR>\n",
                  true, "DISTANCE is given twice, \"\" and \"9999\": the record is left as it is"},
        TwiceCase{"gridsquare",
                  "<CALL:2>AB <MY_GRIDSQUARE:6>FN31pr <GRIDSQUARE:6>JN45ab <GRIDSQUARE:6>IO91wm "
                  "<EOR>\n",
                  false,
                  "GRIDSQUARE is given twice, \"JN45ab\" and \"IO91wm\": the record is left as it "
                  "is"},
        TwiceCase{"gridsquare_ext_meant_as_mine",
                  "<CALL:2>AB <MY_GRIDSQUARE:8>FN31pr48 <GRIDSQUARE:8>IO91wm48 "
                  "<GRIDSQUARE_EXT:2>xk <GRIDSQUARE_EXT:2>ab <EOR>\n",
                  false,
                  "GRIDSQUARE_EXT is given twice, \"xk\" and \"ab\": the record is left as it is"},
        TwiceCase{"in_either_case", "<CALL:2>AB <COMMENT:1>x <comment:1>y <EOR>\n", false,
                  "COMMENT is given twice, \"x\" and \"y\": the record is left as it is"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each later value is paired with the first one, x with y and then x with z, so three values give
// two findings. QTH in between shows that the fields need not be neighbours. The suite's
// parameterized tests run under a prefix, so this plain test does not clash with them.
TEST(AdifFieldTwice, ThreeTimesNamesTheFirstBesideEachOther) {
    const ScanRun r = run_scan("<CALL:2>AB <NAME:1>x <QTH:1>q <NAME:1>y <NAME:1>z <EOR>");
    EXPECT_EQ(r.err,
              "wwlocator: record 1, CALL AB: NAME is given twice, \"x\" and \"y\": the record is "
              "left as it is\n"
              "wwlocator: record 1, CALL AB: NAME is given twice, \"x\" and \"z\": the record is "
              "left as it is\n");
}

// The plain tests have a suite name of their own because GoogleTest does not let TEST and TEST_F
// share one; they also run in a build without the geodesic. An unfinished last record is still
// numbered and named by the fields read so far.
TEST(AdifScanEnds, RecordWithoutEorAndLengthOverrunAreReported) {
    EXPECT_EQ(run_scan("<CALL:2>AB <EOR>\n<CALL:2>CD <QSO_DATE:8>20240101\n").err,
              "wwlocator: record 2, CALL CD, QSO_DATE 20240101: no <EOR> at the end of the "
              "file\n");
    // Cut just after a field's data, the record lacks its <EOR>, no more.
    EXPECT_EQ(run_scan("<CALL:2>AB <QSO_DATE:8>20240101").err,
              "wwlocator: record 1, CALL AB, QSO_DATE 20240101: no <EOR> at the end of the "
              "file\n");
    // The overrun is reported in place of the missing <EOR>, not beside it. The data ends in half
    // a UTF-8 character, which has to come out as it is.
    const ScanRun r = run_scan("<CALL:2>AB <COMMENT:40>cut\xC3\n");
    EXPECT_EQ(r.out, "<CALL:2>AB <COMMENT:40>cut\xC3\n");
    EXPECT_EQ(r.err,
              "wwlocator: record 1, CALL AB: the length of <COMMENT:40> runs past the end of "
              "the file\n");
}

// Records longer than the longest are written as they came, whatever they
// hold (a field's data with <EOR> in it, many fields), and the records after
// them read as ever; in pieces of any size alike.
TEST_F(AdifScan, RecordLongerThanTheLongestIsWrittenAsItCame) {
    AdifOptions options;
    options.longest_record = 64;
    // COMMENT's 100 bytes are 40 of x, 5 of <EOR> and 55 of y. A skip that searched for the next
    // <EOR> would end the record in the middle of its data and read the remainder as a new one.
    const std::string long_field = "<CALL:2>AB <COMMENT:100>" + std::string(40, 'x') + "<EOR>" +
                                   std::string(55, 'y') +
                                   " <MY_GRIDSQUARE:6>FN31pr <GRIDSQUARE:6>JN45ab <EOR>\n";
    const std::string many_fields =
        "<CALL:2>EF <NAME:3>Bob <QTH:5>Paris <MY_GRIDSQUARE:6>FN31pr <GRIDSQUARE:6>JN45ab "
        "<EOR>\n";
    // With its <EOR> this record is 61 bytes and so within the 64. It must be read as usual
    // between the two long ones, and the DISTANCE it gains does not count towards the limit.
    const std::string short_record = "<CALL:2>CD <MY_GRIDSQUARE:6>FN31pr <GRIDSQUARE:6>JN45ab ";
    const std::string log = long_field + short_record + "<EOR>\n" + many_fields;
    const ScanRun whole = run_scan(log, options);
    EXPECT_EQ(whole.out, long_field + short_record + "<DISTANCE:6>6268.9 <EOR>\n" + many_fields);
    EXPECT_EQ(whole.err,
              "wwlocator: record 1, CALL AB: longer than 64 bytes, the longest record this pass "
              "reads: it is written as it came\n"
              "wwlocator: record 3, CALL EF: longer than 64 bytes, the longest record this pass "
              "reads: it is written as it came\n");
    // Records passed over count too, which keeps the numbers in later findings right.
    EXPECT_EQ(whole.totals.records, 3);
    // Sizes just below, at and just above the limit of 64, and small ones that cut inside tags.
    for (const std::size_t chunk : {1, 7, 63, 64, 65}) {
        const ScanRun pieces = run_scan(log, options, chunk);
        EXPECT_EQ(pieces.out, whole.out) << chunk;
        EXPECT_EQ(pieces.err, whole.err) << chunk;
    }
}

// A record of more fields than the most is written as it came; one of as many
// is read.
TEST(AdifScanEnds, RecordOfMoreThanTheMostFieldsIsWrittenAsItCame) {
    // CALL and F1 up to one less than the number asked for, so exactly that many fields. The names
    // all differ, or the record would be reported for a field given twice.
    const auto record = [](std::size_t fields) {
        std::string text = "<CALL:2>AB";
        for (std::size_t i = 1; i < fields; ++i) text += "<F" + std::to_string(i) + ":0>";
        return text + "<EOR>\n";
    };
    const std::string log = record(kAdifMostFields + 1) + record(kAdifMostFields);
    const ScanRun r = run_scan(log, {}, 1000);
    EXPECT_EQ(r.out, log);
    // The 4096 is the value of kAdifMostFields written out, so it has to follow if the constant
    // changes.
    EXPECT_EQ(r.err,
              "wwlocator: record 1, CALL AB: more than 4096 fields, the most of a record this "
              "pass reads: it is written as it came\n");
    EXPECT_EQ(r.totals.records, 2);
}

// A log that ends in a long record says what one that ends in a short one does.
struct LongEndCase {
    const char* name;
    // A std::string, unlike the texts of the other cases, because one log is put together at run
    // time and a view of that temporary would dangle.
    std::string log;
    std::string_view err;
};

class AdifLongEnd : public ::testing::TestWithParam<LongEndCase> {};

TEST_P(AdifLongEnd, IsReportedAsAShortOne) {
    AdifOptions options;
    options.longest_record = 64;
    // The output and the finding must not depend on the pieces, even when the log runs out while a
    // long record is being passed over.
    for (const std::size_t chunk : {0, 1, 10}) {
        const ScanRun r = run_scan(GetParam().log, options, chunk);
        EXPECT_EQ(r.out, GetParam().log) << chunk;
        EXPECT_EQ(r.err, GetParam().err) << chunk;
    }
}

// COMMENT:1000 goes beyond the 64 by its declared length although the log itself is short. The
// record without <EOR> is 66 bytes and its fields are small. In both, how the log ends is reported
// and not that the record is too long. The 100 dots after a finished record are trailing text and
// no finding.
INSTANTIATE_TEST_SUITE_P(
    Ends, AdifLongEnd,
    ::testing::Values(
        LongEndCase{"field_past_the_end", "<CALL:2>AB <COMMENT:1000>cut",
                    "wwlocator: record 1, CALL AB: the length of <COMMENT:1000> runs past the "
                    "end of the file\n"},
        LongEndCase{"no_eor", "<CALL:2>AB <F1:1>x <F2:1>x <F3:1>x <F4:1>x <F5:1>x <F6:1>x <F7:1>x",
                    "wwlocator: record 1, CALL AB: no <EOR> at the end of the file\n"},
        LongEndCase{"text", "<CALL:2>AB <EOR>" + std::string(100, '.'), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever a header holds, tags of records and <EOR> among them, it comes
// out as it came and no record is read in it.
TEST_F(AdifScan, HeaderIsNeverARecord) {
    // The log does not begin with a tag, so an <EOH> is looked for first. The sample record inside
    // could be measured, and would gain a DISTANCE if the header were read as records.
    const std::string header =
        "Exported: <CALL> <GRIDSQUARE> <EOR> per QSO\n"
        "For example <CALL:2>AB <MY_GRIDSQUARE:6>FN31pr <GRIDSQUARE:6>JN45ab <EOR>\n<EOH>\n";
    const ScanRun r =
        run_scan(header + "<CALL:2>CD <MY_GRIDSQUARE:6>FN31pr <GRIDSQUARE:6>JN45ab <EOR>\n");
    EXPECT_EQ(r.out,
              header +
                  "<CALL:2>CD <MY_GRIDSQUARE:6>FN31pr <GRIDSQUARE:6>JN45ab <DISTANCE:6>6268.9 "
                  "<EOR>\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.totals.records, 1);
}

// The search for <EOH> runs through the whole log without finding one, and the scan then starts
// again from the first byte. "no header <EOR>" counts as a record although it has no fields.
TEST(AdifScanEnds, WithoutEohTheFirstRecordStartsTheLog) {
    const std::string log = "no header <EOR>\n<CALL:2>AB <EOR>\n";
    const ScanRun r = run_scan(log);
    EXPECT_EQ(r.out, log);
    EXPECT_EQ(r.totals.records, 2);
}

// A log of no record has nothing filled in: that is said, and why when it
// is ADX.
struct NoRecordCase {
    const char* name;
    std::string_view log;
    std::string_view err;
};

class AdifNoRecord : public ::testing::TestWithParam<NoRecordCase> {};

// The single finding tells a caller that a log which came through unchanged held nothing to work
// on.
TEST_P(AdifNoRecord, IsReported) {
    const ScanRun r = run_scan(GetParam().log);
    EXPECT_EQ(r.out, GetParam().log);
    EXPECT_EQ(r.err, GetParam().err);
    EXPECT_EQ(r.totals.findings, 1);
}

constexpr std::string_view kNoRecord = "wwlocator: no ADI record in the log: nothing filled in\n";

// The bare names are OPERATOR:6, GRIDSQUARE:6, CALL:5 and QSO_DATE:8, four in all, of which the
// finding quotes the first three. The length and the data run together, as in QSO_DATE:820240101,
// and "12:30" does not count because no name stands before its colon.
INSTANTIATE_TEST_SUITE_P(
    Logs, AdifNoRecord,
    ::testing::Values(
        NoRecordCase{"adx",
                     "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ADX><HEADER>"
                     "</HEADER><RECORDS><RECORD><CALL>AB</CALL></RECORD></RECORDS></ADX>\n",
                     "wwlocator: no ADI record in the log: it is ADX, ADIF written as XML, which "
                     "this pass does not read\n"},
        NoRecordCase{"empty", "", kNoRecord},
        NoRecordCase{"header_alone", "made by hand <EOH>\n", kNoRecord},
        NoRecordCase{"text", "QSOs to come\n", kNoRecord},
        // A log whose tags lost their brackets: one finding says how many.
        NoRecordCase{"tags_without_brackets",
                     "OPERATOR:6DG7ACF GRIDSQUARE:6JO46OE CALL:5K1ABC\nQSO_DATE:820240101 "
                     "TIME 12:30\n",
                     "wwlocator: no <EOR> at the end of the file: 4 field names stand without "
                     "their < >, as OPERATOR:6, GRIDSQUARE:6, CALL:5\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A record cut short whose last field names stand without brackets.
TEST(AdifScanEnds, NamesWithoutBracketsAfterTheLastRecordAreCounted) {
    // QTH:12 is the 6 bytes of COMMENT's data and so not a lost tag; the count starts behind it
    // and finds BAND:2 and MODE:3.
    const ScanRun r =
        run_scan("<CALL:2>AB <EOR>\n<CALL:2>CD <COMMENT:6>QTH:12 BAND:2 6m MODE:3FT8\n");
    EXPECT_EQ(r.err,
              "wwlocator: record 2, CALL CD: no <EOR> at the end of the file: 2 field names stand "
              "without their < >, as BAND:2, MODE:3\n");
}

// LAT/LON and MY_LAT/MY_LON are more exact than the centres of the
// locators: the distance is theirs, a DISTANCE within 1 km of it kept, and
// a point outside its record's cell reported.
struct PositionCase {
    const char* name;
    std::string_view record;
    std::string_view distance;  // as written: DISTANCE's field; empty for none
    std::string_view err;
};

class AdifPositions : public ::testing::TestWithParam<PositionCase> {};

// Cuts the DISTANCE field out of the output from its tag to the next blank. That works because
// each record has a blank before its <EOR> and the number holds none.
TEST_P(AdifPositions, MeasureFromTheLoggedPoints) {
    if (!geodesic_available())
        GTEST_SKIP() << "no geodesic in this build";
    const ScanRun r = run_scan(GetParam().record);
    const std::size_t at = r.out.find("<DISTANCE:");
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(at, r.out.find(' ', at) - at), GetParam().distance);
    EXPECT_EQ(r.err, GetParam().err);
}

// FN32 covers latitudes 42 to 43 and FN31 41 to 42. N042 10.000, which is 42 degrees and 10
// minutes, lies in FN32, while N041 10.000 does not and is reported, though the 72.3 km are still
// measured from it. With points on one side alone both ends fall back to the centres, 111.1 km. A
// claim of 115 is kept because it is 0.6 km from the points' 115.6; it would be 3.9 km from the
// centres' figure.
INSTANTIATE_TEST_SUITE_P(
    Records, AdifPositions,
    ::testing::Values(
        // The centres are 111.1 km apart, the points 115.6 km.
        PositionCase{"filled_from_the_points",
                     "<CALL:2>K1 <GRIDSQUARE:4>FN32 <LAT:11>N042 10.000 <LON:11>W073 30.000 "
                     "<MY_GRIDSQUARE:4>FN31 <MY_LAT:11>N041 20.000 <MY_LON:11>W072 40.000 <EOR>",
                     "<DISTANCE:5>115.6", ""},
        PositionCase{"centres_without_both",
                     "<CALL:2>K1 <GRIDSQUARE:4>FN32 <LAT:11>N042 10.000 <LON:11>W073 30.000 "
                     "<MY_GRIDSQUARE:4>FN31 <EOR>",
                     "<DISTANCE:5>111.1", ""},
        PositionCase{"distance_within_a_km_kept",
                     "<CALL:2>K1 <GRIDSQUARE:4>FN32 <LAT:11>N042 10.000 <LON:11>W073 30.000 "
                     "<MY_GRIDSQUARE:4>FN31 <MY_LAT:11>N041 20.000 <MY_LON:11>W072 40.000 "
                     "<DISTANCE:3>115 <EOR>",
                     "<DISTANCE:3>115", ""},
        PositionCase{"point_outside_its_square",
                     "<CALL:2>K1 <GRIDSQUARE:4>FN32 <LAT:11>N041 10.000 <LON:11>W073 30.000 "
                     "<MY_GRIDSQUARE:4>FN31 <MY_LAT:11>N041 20.000 <MY_LON:11>W072 40.000 <EOR>",
                     "<DISTANCE:4>72.3",
                     "wwlocator: record 1, CALL K1: LAT \"N041 10.000\" and LON \"W073 30.000\" "
                     "lie outside FN32\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// What a rewrite could easily lose: a byte order mark, CRLF line ends, a tab between fields, tags
// in lower case, a '<' inside data, and text after the last record. That text is neither a record
// nor a finding.
TEST(AdifScanEnds, NothingToChangeIsWrittenByteForByte) {
    const std::string log =
        "\xEF\xBB\xBFheader \xC3\xA9t\xC3\xA9\r\n<ADIF_VER:5>3.1.4<EOH>\r\n<CALL:4>DL1X "
        "<NAME:4>Jos\xC3\xA9\t<APP_X_Y:3:S>a<b\r\n<eor>\r\n\r\ntrailing text";
    const ScanRun r = run_scan(log);
    EXPECT_EQ(r.out, log);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.totals.records, 1);
}

// The log mixes a header, a length in characters, a locator to split, a refused one and a field
// cut short. Pieces of 1 to 23 bytes put cuts inside each of these. Runs are compared with each
// other and not with a fixed text, so the test holds with or without the geodesic.
TEST(AdifScanEnds, PiecesOfAnySizeGiveTheSameLog) {
    const std::string log =
        "made by hand<EOH>\n<CALL:2>AB <NAME:4>Jos\xC3\xA9<MY_GRIDSQUARE:6>FN31pr "
        "<GRIDSQUARE:10>IO91wm48xk <EOR>\n<CALL:3>CDE <GRIDSQUARE:4>RR73 <EOR>\n<COMMENT:9>cut";
    const ScanRun whole = run_scan(log);
    for (std::size_t chunk = 1; chunk < 24; ++chunk) {
        const ScanRun pieces = run_scan(log, {}, chunk);
        EXPECT_EQ(pieces.out, whole.out) << chunk;
        EXPECT_EQ(pieces.err, whole.err) << chunk;
    }
}

// A square is the first 4 characters of the locator, without regard to case, as is the band:
// JN45ab on 20M and jn45 on 20m are one square. GH and IJ give no usable locator, so 3 of the 5
// records are located. With check set the log itself is not written.
TEST_F(AdifScan, SummaryCountsSquaresPerBandAndTheLongest) {
    AdifOptions options;
    options.check = true;
    const ScanRun r = run_scan(
        "<MY_GRIDSQUARE:4>FN31<BAND:3>20M<GRIDSQUARE:6>JN45ab<CALL:2>AB<EOR>"
        "<MY_GRIDSQUARE:4>FN31<BAND:3>20m<GRIDSQUARE:4>jn45<CALL:2>CD<EOR>"
        "<MY_GRIDSQUARE:4>FN31<BAND:3>40m<GRIDSQUARE:4>QF56<CALL:2>EF<EOR>"
        "<MY_GRIDSQUARE:4>FN31<GRIDSQUARE:4>VARIOUS<CALL:2>GH<EOR>"
        "<CALL:2>IJ<EOR>",
        options);
    EXPECT_EQ(r.out, "");
    std::string summary;
    LogSink out{-1, &summary, false, {}};
    write_adif_summary(r.totals, out);
    EXPECT_EQ(summary.substr(0, summary.find("longest")),
              "records: 5\nrecords with a locator: 3\nsquares worked: 20m 1, 40m 1\n");
    // Names the farthest QSO without pinning its distance.
    EXPECT_NE(summary.find("km, EF\n"), std::string::npos) << summary;
}

// The same locator at both ends gives 0.0 km, which is still a distance. A longest that began at 0
// and took just greater values would miss it and say none.
TEST_F(AdifScan, SummaryNamesAZeroKmQsoAsTheLongestWhenItIsTheOnlyOne) {
    AdifOptions options;
    options.check = true;
    const ScanRun r = run_scan("<CALL:2>AB <MY_GRIDSQUARE:6>JN45ab <GRIDSQUARE:6>JN45ab <EOR>");
    std::string summary;
    LogSink out{-1, &summary, false, {}};
    write_adif_summary(r.totals, out);
    EXPECT_NE(summary.find("\nlongest: 0.0 km, AB\n"), std::string::npos) << summary;
}

// What a log lacks, the summary says in words: a record without BAND, a log
// without a square worked or without a distance.
TEST(AdifScanEnds, SummarySaysWhatTheLogLacks) {
    AdifOptions options;
    options.check = true;
    // Scans the log and returns the summary as text; the findings of the scan are dropped.
    const auto summary_of = [&options](std::string_view log) {
        std::string summary;
        LogSink out{-1, &summary, false, {}};
        write_adif_summary(run_scan(log, options).totals, out);
        return summary;
    };
    // Without a station there is no distance, so longest is none although the record has a
    // locator. Its square is counted under "no BAND" and not left out.
    EXPECT_EQ(summary_of("<CALL:2>AB <GRIDSQUARE:4>JN45 <EOR>"),
              "records: 1\nrecords with a locator: 1\nsquares worked: no BAND 1\nlongest: none\n");
    EXPECT_EQ(summary_of("<CALL:2>AB <EOR>"),
              "records: 1\nrecords with a locator: 0\nsquares worked: none\nlongest: none\n");
}

}  // namespace
}  // namespace wwl
