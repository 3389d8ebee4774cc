/*
 * Feeds raw terminal input to KeyDecoder and compares the keys that come out with the expected
 * ones. A table covers input given in one call. The separate tests cover what the decoder keeps
 * between calls: an Esc held until idle() reports a long enough pause, a sequence cut between two
 * reads, a half sequence dropped by reset(), and a suspend request that is fetched on its own
 * instead of coming back as a key. No decoder is shared between tests, so nothing held in one can
 * leak into another.
 */
#include "terminal/key_decoder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/names.hpp"

namespace wwl {
namespace {

using namespace std::chrono_literals;

// The two results for input that does nothing in the editor: in the table, unknown or unsupported
// input gives a beep, while function keys give the ignored key.
constexpr Key kBeep = key(KeyCode::beep);
constexpr Key kIgnored = key(KeyCode::ignored);

// Both sides of a comparison pass through here, so a mismatch is reported as text.
std::string describe(const std::vector<Key>& keys) {
    return names_of(keys);
}

struct DecodeCase {
    const char* name;
    // A std::string and not a pointer, because one case starts with a NUL byte: it is built with
    // an explicit length of 5, where a plain literal would end before its first byte.
    std::string bytes;
    std::vector<Key> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyDecoderTable : public testing::TestWithParam<DecodeCase> {};

// Each case is fed in one piece; what the decoder still holds must not be a
// key either (no Esc pending).
TEST_P(KeyDecoderTable, DecodesWholeInput) {
    const DecodeCase& c = GetParam();
    KeyDecoder decoder;
    // idle() is not called here, so a key that the decoder held back would be missing from the
    // list.
    std::vector<Key> keys = decoder.feed(c.bytes);
    EXPECT_FALSE(decoder.waiting_for_escape()) << c.name;
    EXPECT_EQ(describe(keys), describe(c.expected)) << c.name;
}

// Some literals are split because a \x escape takes in all the hex digits that follow: "\x1ba"
// would be one escape, not Esc and then 'a'. A sequence that is swallowed ends at its final byte,
// so in "\x1b[Zq" the Z closes it with one beep and the q is typed. One cut short by a control
// byte beeps and that byte still counts: "\x1b[1;\r" gives a beep and then Enter.
const DecodeCase kCases[] = {
    {"printable",
     "aZ 9~",
     {character_key('a'), character_key('Z'), character_key(' '), character_key('9'),
      character_key('~')}},
    {"enter_is_cr", "\r", {key(KeyCode::enter)}},
    {"lf_takes_the_line_like_cr",
     "\n\r\n",
     {key(KeyCode::enter), key(KeyCode::enter), key(KeyCode::enter)}},
    {"ctrl_z_is_no_key",
     "a\x1a"
     "b",
     {character_key('a'), character_key('b')}},
    {"backspace_127_and_8", "\x7f\x08", {key(KeyCode::backspace), key(KeyCode::backspace)}},
    {"tab", "\t", {key(KeyCode::tab)}},
    {"ctrl_c", "\x03", {key(KeyCode::break_request)}},
    {"ctrl_d", "\x04", {key(KeyCode::end_of_file)}},
    {"ctrl_letters",
     "\x0b\x0e\x02\x06\x05\x15\x12",
     {key(KeyCode::home), key(KeyCode::end), key(KeyCode::word_left), key(KeyCode::word_right),
      key(KeyCode::delete_to_end), key(KeyCode::clear_line), key(KeyCode::insert)}},
    {"ctrl_g_ctrl_l_beep", "\x07\x0c", {kBeep, kBeep}},
    {"other_controls_beep",
     std::string("\x00\x01\x13\x11\x1c", 5),
     {kBeep, kBeep, kBeep, kBeep, kBeep}},
    {"utf8_one_beep_per_character",
     "\xc3\xa9x\xe2\x82\xac\xf0\x9f\x98\x80",
     {kBeep, character_key('x'), kBeep, kBeep}},
    {"stray_continuation_byte", "\x80", {kBeep}},
    {"replacement_character_is_one_unknown_key", "\xef\xbf\xbdx", {kBeep, character_key('x')}},
    {"arrows", "\x1b[D\x1b[C\x1b[A\x1b[B", {key(KeyCode::left), key(KeyCode::right), kBeep, kBeep}},
    // A cursor movement with a count is no key of the editor: it moves nothing.
    {"cursor_move_with_a_count_beeps", "\x1b[2C\x1b[2D\x1b[12C", {kBeep, kBeep, kBeep}},
    {"ss3_arrows_home_end",
     "\x1bOD\x1bOC\x1bOH\x1bOF",
     {key(KeyCode::left), key(KeyCode::right), key(KeyCode::home), key(KeyCode::end)}},
    {"ctrl_arrows", "\x1b[1;5D\x1b[1;5C", {key(KeyCode::word_left), key(KeyCode::word_right)}},
    {"rxvt_ctrl_arrows", "\x1bOd\x1bOc", {key(KeyCode::word_left), key(KeyCode::word_right)}},
    {"old_xterm_ss3_modifier", "\x1bO5D", {key(KeyCode::word_left)}},
    {"home_forms",
     "\x1b[H\x1b[1~\x1b[7~",
     {key(KeyCode::home), key(KeyCode::home), key(KeyCode::home)}},
    {"end_forms",
     "\x1b[F\x1b[4~\x1b[8~",
     {key(KeyCode::end), key(KeyCode::end), key(KeyCode::end)}},
    {"ctrl_end_forms",
     "\x1b[1;5F\x1b[8;5~\x1b[4;5~\x1b[8^",
     {key(KeyCode::delete_to_end), key(KeyCode::delete_to_end), key(KeyCode::delete_to_end),
      key(KeyCode::delete_to_end)}},
    {"ctrl_home_beeps", "\x1b[1;5H\x1b[1;5~\x1b[7^", {kBeep, kBeep, kBeep}},
    {"ins_del", "\x1b[2~\x1b[3~", {key(KeyCode::insert), key(KeyCode::del)}},
    {"page_keys_beep", "\x1b[5~\x1b[6~", {kBeep, kBeep}},
    {"function_keys_ignored",
     "\x1bOP\x1bOS\x1b[11~\x1b[15~\x1b[24~\x1b[1;2P\x1b[[A\x1b[[E",
     {kIgnored, kIgnored, kIgnored, kIgnored, kIgnored, kIgnored, kIgnored, kIgnored}},
    {"modified_function_key_ignored", "\x1b[15;5~", {kIgnored}},
    {"shift_arrow_beeps", "\x1b[1;2D", {kBeep}},
    {"alt_letter_beeps",
     "\x1b"
     "a\x1bZ",
     {kBeep, kBeep}},
    {"alt_with_arrow_beeps", "\x1b\x1b[D", {kBeep}},
    {"unknown_sequences_swallowed",
     "\x1b[99~\x1b[?1;2c\x1b[1:5D\x1b[Zq\x1bOxq",
     {kBeep, kBeep, kBeep, kBeep, character_key('q'), kBeep, character_key('q')}},
    {"overlong_sequence_swallowed",
     "\x1b[" + std::string(100, '1') + "~z",
     {kBeep, character_key('z')}},
    {"sequence_cut_by_control_byte", "\x1b[1;\r", {kBeep, key(KeyCode::enter)}},
    {"esc_then_control_key", "\x1b\r", {key(KeyCode::clear_line), key(KeyCode::enter)}},
    {"esc_then_del_at_once", "\x1b\x7f", {key(KeyCode::clear_line), key(KeyCode::backspace)}},
    {"esc_inside_sequence", "\x1b[1\x1b[D", {kBeep, key(KeyCode::left)}},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeyDecoderTable, testing::ValuesIn(kCases), test::NameOfCase{});

// An Esc may begin a sequence, so feed() holds it back. The limit is inclusive: a pause one
// millisecond short gives nothing, one of exactly kEscapeWait gives the key.
TEST(KeyDecoderEscape, LoneEscIsEscKeyAfterTheWait) {
    KeyDecoder decoder;
    EXPECT_TRUE(decoder.feed("\x1b").empty());
    EXPECT_TRUE(decoder.waiting_for_escape());
    EXPECT_TRUE(decoder.idle(kEscapeWait - 1ms).empty());
    EXPECT_EQ(decoder.idle(kEscapeWait), std::vector<Key>{key(KeyCode::clear_line)});
    EXPECT_FALSE(decoder.waiting_for_escape());
    // The Esc has been spent by now. Were it still held, this 'a' would make the Alt+letter beep
    // of the table.
    EXPECT_EQ(decoder.feed("a"), std::vector<Key>{character_key('a')});
}

TEST(KeyDecoderEscape, EscPressedTwiceGivesTwoEscKeys) {
    KeyDecoder decoder;
    // The second Esc must not release the first at once, since Esc Esc [ D has to come out as a
    // single beep.
    EXPECT_TRUE(decoder.feed("\x1b\x1b").empty());
    EXPECT_EQ(describe(decoder.idle(kEscapeWait)),
              describe({key(KeyCode::clear_line), key(KeyCode::clear_line)}));
}

TEST(KeyDecoderEscape, OnlyAnEscWaitsForTheTimeout) {
    // Once ESC [ has come, the rest of the sequence is awaited however long
    // it takes, so a slow line never turns its tail into typed characters.
    KeyDecoder decoder;
    EXPECT_TRUE(decoder.feed("\x1b[1;5").empty());
    EXPECT_FALSE(decoder.waiting_for_escape());
    EXPECT_TRUE(decoder.idle(10s).empty());
    // The D completes the sequence begun before the pause: ESC [1;5 and D together are Ctrl+Left.
    EXPECT_EQ(decoder.feed("D"), std::vector<Key>{key(KeyCode::word_left)});
}

TEST(KeyDecoderSplit, SequenceSplitAtEveryByteDecodesTheSame) {
    const std::string sequences = "\x1b[1;5C\x1bOD\x1b[3~\x1b[[B\x1b[8;5~\xc3\xa9z";
    const std::vector<Key> expected = {key(KeyCode::word_right),    key(KeyCode::left),
                                       key(KeyCode::del),           kIgnored,
                                       key(KeyCode::delete_to_end), kBeep,
                                       character_key('z')};
    // The 26 bytes give 27 cuts, 0 to 26; the first and the last pass an empty string to feed(). A
    // cut at 1 leaves a lone Esc, which the half-length pause must not turn into an Esc key, and a
    // cut between \xc3 and \xa9 must still give one beep.
    for (std::size_t cut = 0; cut <= sequences.size(); ++cut) {
        KeyDecoder decoder;
        std::vector<Key> keys = decoder.feed(sequences.substr(0, cut));
        // A pause shorter than the Esc wait between the two reads.
        for (const Key& k : decoder.idle(kEscapeWait / 2)) keys.push_back(k);
        for (const Key& k : decoder.feed(sequences.substr(cut))) keys.push_back(k);
        EXPECT_EQ(describe(keys), describe(expected)) << "cut at " << cut;
    }
}

// Ctrl+Z asks for a suspension once, wherever it comes: alone, after an Esc
// (which still clears the line), or cutting a sequence short.
TEST(KeyDecoderSuspend, CtrlZIsASuspendRequestTakenOnce) {
    KeyDecoder decoder;
    EXPECT_FALSE(decoder.take_suspend_request());
    decoder.feed("\x1a");
    EXPECT_TRUE(decoder.take_suspend_request());
    EXPECT_FALSE(decoder.take_suspend_request());
    // The keys and the request travel separately: feed() returns just the Esc key, and the Ctrl+Z
    // shows up in take_suspend_request().
    EXPECT_EQ(describe(decoder.feed("\x1b\x1a")), describe({key(KeyCode::clear_line)}));
    EXPECT_TRUE(decoder.take_suspend_request());
    EXPECT_EQ(describe(decoder.feed("\x1b[1\x1a")), describe({kBeep}));
    EXPECT_TRUE(decoder.take_suspend_request());
    // Other control bytes, here Ctrl+C and \x1c, must not raise the request.
    decoder.feed("\x03\x1c");
    EXPECT_FALSE(decoder.take_suspend_request());
}

TEST(KeyDecoderSplit, ResetDropsAHalfSequence) {
    KeyDecoder decoder;
    EXPECT_TRUE(decoder.feed("\x1b[1;").empty());
    decoder.reset();
    // Without the reset these two bytes would complete ESC [1;5D and give Ctrl+Left instead of two
    // typed characters.
    EXPECT_EQ(describe(decoder.feed("5D")), describe({character_key('5'), character_key('D')}));
}

// Whatever arrives, only printable ASCII ever becomes a character key.
TEST(KeyDecoderSplit, NoByteBeyondPrintableAsciiBecomesACharacter) {
    std::string every_byte;
    for (int b = 0; b < 256; ++b) every_byte += static_cast<char>(b);
    for (int round = 0; round < 3; ++round) {
        KeyDecoder decoder;
        // The bytes are fed twice over, so that the last value is followed by the first and each
        // value is also met in whatever state the first pass left.
        for (const Key& k : decoder.feed(every_byte + every_byte)) {
            if (k.code == KeyCode::character) {
                // Compared as unsigned, since char may be signed and a byte from 0x80 up would
                // then be negative.
                EXPECT_GE(static_cast<unsigned char>(k.ch), 0x20);
                EXPECT_LT(static_cast<unsigned char>(k.ch), 0x7F);
            }
        }
        // The rounds begin at byte 0, at 27 (Esc) and at 54 ('6'). The cyclic order stays the
        // same; what changes is where the decoder starts and stops.
        std::rotate(every_byte.begin(), every_byte.begin() + 27, every_byte.end());
    }
}

}  // namespace
}  // namespace wwl
