/*
 * Finds where tags, field data and whole items end in ADI text, as byte offsets into a view the
 * caller owns, and reads a location value out of such a field. An item scan searches for the next
 * '<', tries to read a tag there, and jumps over the data the tag announces, so a '<' inside data
 * is not taken for a tag. The three-way answer of the small readers travels up through the steps,
 * and an unfinished one stops the scan so that the caller can repeat it with more bytes. What
 * remains of an item over the limits is passed over by a second loop, whose position and unread
 * data count live in the caller's variables between calls.
 */
#include "logs/adif.hpp"

#include <cstdint>
#include <cstring>

#include "text/decimal.hpp"

namespace wwl {

namespace {

// `no` is final, as more input would not change it. `incomplete` arises only while `at_end` is
// false, so a scan at the end of the input gets a definite answer.
enum class Read { done, no, incomplete };

// A LENGTH beyond any input: it overruns whatever follows.
constexpr std::uint64_t kLengthCap = std::uint64_t{1} << 48;

// Offsets count from the start of the view the tag was read in. The length offsets mean something
// only where `has_length` is set, and the whole tag only after `done`.
struct Tag {
    std::size_t name_begin = 0, name_end = 0;
    std::size_t length_begin = 0, length_end = 0;
    bool has_length = false;
    std::uint64_t length = 0;
    std::size_t end = 0;  // past the '>'
};

// A blank, a control byte or a non-ASCII byte ends a name. In "a < b" the name is therefore empty,
// and the '<' is text at once, without waiting for more input.
bool is_name_byte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7f && c != '<' && c != '>' && c != ':' && c != ',' && c != '{' &&
           c != '}';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool is_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

// What ends where the input ends: more may come, or nothing will.
Read ran_out(bool at_end) {
    return at_end ? Read::no : Read::incomplete;
}

// The tag at `at` (a '<'): <NAME>, <NAME:LENGTH> or <NAME:LENGTH:TYPE>.
Read read_tag(std::string_view b, std::size_t at, bool at_end, Tag& tag) {
    std::size_t i = at + 1;
    tag.name_begin = i;
    while (i < b.size() && is_name_byte(b[i])) ++i;
    if (i == b.size())
        return ran_out(at_end);
    tag.name_end = i;
    if (i == tag.name_begin)
        return Read::no;
    tag.has_length = false;
    tag.length = 0;
    if (b[i] == ':') {
        tag.length_begin = ++i;
        while (i < b.size() && is_digit(b[i])) {
            tag.length = tag.length * 10 + static_cast<std::uint64_t>(b[i] - '0');
            // Held at the cap, the value times ten plus a digit still fits 64 bits, so a long run
            // of digits cannot wrap round to a small length.
            if (tag.length > kLengthCap)
                tag.length = kLengthCap;
            ++i;
        }
        if (i == b.size())
            return ran_out(at_end);
        tag.length_end = i;
        if (i == tag.length_begin)
            return Read::no;
        tag.has_length = true;
        // The type is checked for letters but not kept, and an empty one passes: <CALL:4:> reads
        // like <CALL:4>.
        if (b[i] == ':') {
            ++i;
            while (i < b.size() && is_letter(b[i])) ++i;
            if (i == b.size())
                return ran_out(at_end);
        }
    }
    if (b[i] != '>')
        return Read::no;
    tag.end = i + 1;
    return Read::done;
}

// Folds the case of the input's side alone, so `name` must come in capitals.
bool name_is(std::string_view b, std::size_t begin, std::size_t end, std::string_view name) {
    if (end - begin != name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = b[begin + i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != name[i])
            return false;
    }
    return true;
}

// The tag that the last look past a field's data read whole, and where:
// the scan goes on there without reading it again.
struct NextTag {
    // No search result equals npos, so before the first look ahead nothing is taken from here.
    std::size_t at = std::string_view::npos;
    Tag tag;
};

// Whether data that ends at `at` is followed by something readable: blanks,
// then the next tag or the end of the input.
Read readable_after(std::string_view b, std::size_t at, bool at_end, NextTag& next) {
    if (at < b.size() && is_continuation(b[at]))
        return Read::no;
    while (at < b.size() && is_blank(b[at])) ++at;
    // At the end of the input, blanks alone are a good ending, and `next` stays as it was because
    // there is no tag to hand on.
    if (at == b.size())
        return at_end ? Read::done : Read::incomplete;
    if (b[at] != '<')
        return Read::no;
    Tag tag;
    const Read read = read_tag(b, at, at_end, tag);
    if (read == Read::done) {
        next.at = at;
        next.tag = tag;
    }
    return read;
}

// Where `count` UTF-8 characters from `at` end: a lead byte and the
// continuation bytes after it (three at most) are one character, and so is
// any byte that is not part of one.
Read end_of_characters(std::string_view b, std::size_t at, std::uint64_t count, bool at_end,
                       std::size_t& end) {
    // Each turn passes at least one byte, so the bytes bound the loop whatever `count` is. For a
    // count of 2 on the bytes C3 A9 61, the first turn passes two bytes and the second one, and
    // the end is 3 bytes on.
    for (std::uint64_t n = 0; n < count; ++n) {
        if (at == b.size())
            return ran_out(at_end);
        ++at;
        for (int k = 0; k < 3 && at < b.size() && is_continuation(b[at]); ++k) ++at;
        if (at == b.size() && n + 1 == count && !at_end)
            return Read::incomplete;  // a continuation byte may still follow
    }
    end = at;
    return Read::done;
}

bool all_ascii(std::string_view b, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i)
        if (static_cast<unsigned char>(b[i]) >= 0x80)
            return false;
    return true;
}

// Where a field's data ends, by the rule of bytes first.
Read end_of_value(std::string_view b, AdifField& field, std::uint64_t length, bool at_end,
                  NextTag& next) {
    // The caller has checked that `length` fits in the bytes held, so this end lies within the
    // view.
    const std::size_t byte_end = field.value_begin + static_cast<std::size_t>(length);
    const Read as_bytes = readable_after(b, byte_end, at_end, next);
    if (as_bytes == Read::incomplete)
        return Read::incomplete;
    // The byte reading stands from here on, even if both readings fail. Only a character count
    // that ends well replaces it.
    field.value_end = byte_end;
    if (as_bytes == Read::done)
        return Read::done;
    if (all_ascii(b, field.value_begin, byte_end)) {
        field.end_unsure = true;  // its characters are its bytes
        return Read::done;
    }
    std::size_t char_end = 0;
    const Read counted = end_of_characters(b, field.value_begin, length, at_end, char_end);
    if (counted == Read::incomplete)
        return Read::incomplete;
    field.end_unsure = true;  // unless the characters end at a tag
    if (counted == Read::no)
        return Read::done;
    // For <NAME:4>José<EOR>, four bytes end between the two bytes of é, which is refused above.
    // Four characters are five bytes and end at the '<', so that end is taken.
    const Read as_characters = readable_after(b, char_end, at_end, next);
    if (as_characters == Read::incomplete)
        return Read::incomplete;
    if (as_characters == Read::done) {
        field.value_end = char_end;
        field.counted_in_characters = true;
        field.end_unsure = false;
    }
    return Read::done;
}

// Expects `item.fields` empty and `bytes` reaching no further than `begin + longest`.
AdifItemEnd scan_within(std::string_view bytes, std::size_t begin, bool at_end, AdifEndTag ends,
                        std::size_t longest, AdifItem& item) {
    std::size_t pos = begin;
    NextTag next;
    for (;;) {
        const std::size_t open = bytes.find('<', pos);
        if (open == std::string_view::npos) {
            if (!at_end)
                return AdifItemEnd::incomplete;
            item.end_tag_begin = item.end = bytes.size();
            return AdifItemEnd::unended;
        }
        Tag tag = next.tag;
        // After a field, the look past its data has usually read this tag already. An older `next`
        // cannot match, since `pos` has moved beyond it.
        const Read read = open == next.at ? Read::done : read_tag(bytes, open, at_end, tag);
        if (read == Read::incomplete)
            return AdifItemEnd::incomplete;
        if (read == Read::no) {
            // Goes on one byte later and not past what was read, because a real tag may start
            // inside it: in "<a<EOR>" the first '<' fails and the second ends the record.
            pos = open + 1;  // a '<' of the text
            continue;
        }
        // An end tag carries no LENGTH, so <EOR:0> is a field. The end tag that `ends` does not
        // ask for falls through as text.
        if (!tag.has_length) {
            const bool eor =
                ends != AdifEndTag::eoh && name_is(bytes, tag.name_begin, tag.name_end, "EOR");
            if (eor ||
                (ends != AdifEndTag::eor && name_is(bytes, tag.name_begin, tag.name_end, "EOH"))) {
                item.end_tag_begin = open;
                item.end = tag.end;
                return eor ? AdifItemEnd::record : AdifItemEnd::header;
            }
            pos = tag.end;  // a tag of no field: text
            continue;
        }
        // Tested before the field is added, so an item of exactly kAdifMostFields fields can still
        // end normally. The rest starts at this tag, which the skipping then reads again.
        if (item.fields.size() == kAdifMostFields) {
            item.rest = AdifRest{};
            item.rest.from = open;
            item.rest.fields = true;
            item.rest.too_many_fields = true;
            return AdifItemEnd::too_long;
        }
        AdifField field;
        field.tag_begin = open;
        field.name_begin = tag.name_begin;
        field.name_end = tag.name_end;
        field.length_begin = tag.length_begin;
        field.length_end = tag.length_end;
        field.value_begin = tag.end;
        // Comes before the test against the bytes held, so an oversized field is reported without
        // waiting for its data. The subtraction cannot wrap, as `value_begin` lies within `bytes`.
        if (tag.length > begin + longest - field.value_begin) {
            item.rest = AdifRest{};
            item.rest.from = field.value_begin;
            item.rest.data_left = tag.length;
            item.rest.tag = bytes.substr(open, field.value_begin - open);
            item.rest.fields = true;
            return AdifItemEnd::too_long;
        }
        // At the end of the input the field is kept with what there is of its data, and marked.
        if (tag.length > bytes.size() - field.value_begin) {
            if (!at_end)
                return AdifItemEnd::incomplete;
            field.value_end = bytes.size();
            field.overruns = true;
            item.fields.push_back(field);
            item.end_tag_begin = item.end = bytes.size();
            return AdifItemEnd::unended;
        }
        // The field is added only once its end is settled, so the last one in the list gives a
        // sound place to go on from.
        if (end_of_value(bytes, field, tag.length, at_end, next) == Read::incomplete)
            return AdifItemEnd::incomplete;
        item.fields.push_back(field);
        pos = field.value_end;
    }
}

}  // namespace

AdifItemEnd scan_adif_item(std::string_view bytes, std::size_t begin, bool at_end, AdifEndTag ends,
                           AdifItem& item, std::size_t longest) {
    item.fields.clear();
    // Of the bytes from `begin`, the first `longest` tell whether the item
    // ends within them, whatever comes after.
    const bool cut = bytes.size() - begin >= longest;
    // The cut hides what follows, so the end of the view is not the end of the input. An undecided
    // scan then means the item is too long, and `unended` cannot come back.
    if (cut) {
        bytes = bytes.substr(0, begin + longest);
        at_end = false;
    }
    const AdifItemEnd end = scan_within(bytes, begin, at_end, ends, longest, item);
    if (end != AdifItemEnd::incomplete || !cut)
        return end;
    item.rest = AdifRest{};
    // Starts after the last field held, so a tag or data the cut broke off is met again from its
    // '<' while skipping.
    item.rest.from = item.fields.empty() ? begin : item.fields.back().value_end;
    item.rest.fields = !item.fields.empty();
    return AdifItemEnd::too_long;
}

AdifSkipEnd skip_adif_rest(std::string_view bytes, std::size_t& at, bool at_end, AdifRest& rest) {
    for (;;) {
        // Data comes first, before any search for '<'. With 10 bytes left and 4 held, `at` moves
        // to the end, 6 remain, and the next call carries on from there.
        if (rest.data_left > 0) {
            const std::uint64_t held = bytes.size() - at;
            const std::uint64_t passed = rest.data_left < held ? rest.data_left : held;
            at += static_cast<std::size_t>(passed);
            rest.data_left -= passed;
            if (rest.data_left > 0) {
                rest.overruns = at_end;
                return at_end ? AdifSkipEnd::unended : AdifSkipEnd::more;
            }
        }
        const std::size_t open = bytes.find('<', at);
        if (open == std::string_view::npos) {
            at = bytes.size();
            return at_end ? AdifSkipEnd::unended : AdifSkipEnd::more;
        }
        // A tag is read whole or taken as text: from kAdifLongestTag bytes.
        const bool full = bytes.size() - open >= kAdifLongestTag;
        Tag tag;
        // With enough bytes held, the view is cut and treated as ended, so an unclosed '<' becomes
        // text instead of asking for more input for ever.
        const Read read = read_tag(full ? bytes.substr(0, open + kAdifLongestTag) : bytes, open,
                                   at_end || full, tag);
        if (read == Read::incomplete) {
            at = open;
            return AdifSkipEnd::more;
        }
        if (read == Read::no) {
            at = open + 1;
            continue;
        }
        at = tag.end;
        // Here an <EOH> is text like other tags without a LENGTH.
        if (!tag.has_length) {
            if (name_is(bytes, tag.name_begin, tag.name_end, "EOR"))
                return AdifSkipEnd::record;
            continue;
        }
        rest.fields = true;
        // Replaced at each field, so when the input ends inside data it shows the tag of that
        // field.
        rest.tag = bytes.substr(open, tag.end - open);
        rest.data_left = tag.length;
    }
}

// `bytes` must be the view the field's offsets were taken from.
bool adif_name_is(std::string_view bytes, const AdifField& field, std::string_view name) {
    return name_is(bytes, field.name_begin, field.name_end, name);
}

std::string_view adif_trimmed(std::string_view value) {
    while (!value.empty() && is_blank(value.front())) value.remove_prefix(1);
    while (!value.empty() && is_blank(value.back())) value.remove_suffix(1);
    return value;
}

// Leaves `degrees` untouched when it returns false. "W122 15" gives -(122 + 15 / 60) = -122.25.
bool read_adif_location(std::string_view text, bool latitude, double& degrees) {
    text = adif_trimmed(text);
    if (text.size() < 2)
        return false;
    // Clearing this bit turns a small letter into its capital, so "n045 30" is read as North.
    const char hemisphere = static_cast<char>(text[0] & ~0x20);
    const bool negative = hemisphere == (latitude ? 'S' : 'W');
    if (!negative && hemisphere != (latitude ? 'N' : 'E'))
        return false;
    text.remove_prefix(1);
    const std::size_t blank = text.find(' ');
    // The blank's position is the number of degree digits, one to three, so "N 45 30" is refused.
    if (blank == std::string_view::npos || blank == 0 || blank > 3)
        return false;
    int whole = 0;
    for (std::size_t i = 0; i < blank; ++i) {
        if (!is_digit(text[i]))
            return false;
        whole = whole * 10 + (text[i] - '0');
    }
    double minutes = 0;
    if (!read_decimal(adif_trimmed(text.substr(blank)), minutes) || minutes >= 60)
        return false;
    const double value = whole + minutes / 60;
    // Tested on the sum, so 90 degrees 0 minutes is a latitude and 90 degrees 1 minute is not.
    if (value > (latitude ? 90 : 180))
        return false;
    degrees = negative ? -value : value;
    return true;
}

}  // namespace wwl
