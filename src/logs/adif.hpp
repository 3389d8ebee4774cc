// The ADI form of ADIF: a header (any text, its fields, <EOH>), then records
// of fields <NAME:LENGTH[:TYPE]>DATA, each ending in <EOR>. The scanner finds
// where things are in bytes that stay where they are: it never copies or
// alters them, so that whatever is not changed can be written back as it came.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wwl {

struct AdifField {
    std::size_t tag_begin = 0;           // the '<'
    std::size_t name_begin = 0;          // the name, in the tag
    std::size_t name_end = 0;            //
    std::size_t length_begin = 0;        // the LENGTH digits, in the tag
    std::size_t length_end = 0;          //
    std::size_t value_begin = 0;         // past the '>'
    std::size_t value_end = 0;           // the data ends here
    bool counted_in_characters = false;  // LENGTH read as UTF-8 characters
    bool end_unsure = false;             // LENGTH ends at no tag, in bytes or in characters
    bool overruns = false;               // LENGTH runs past the end of the input
};

enum class AdifItemEnd {
    header,      // ends in <EOH>
    record,      // ends in <EOR>
    incomplete,  // the input so far ends inside it: more is needed to tell
    unended,     // the input ends before an <EOH> or <EOR>
    too_long,    // it does not end within the most an item may be
};

// The most bytes, and fields, a header or a record may have: a real record
// is a few hundred bytes of some ten fields.
inline constexpr std::size_t kAdifLongestItem = std::size_t{4} << 20;
inline constexpr std::size_t kAdifMostFields = 4096;

// What is left of an item too long to hold, to be passed over piece by piece.
struct AdifRest {
    std::size_t from = 0;          // where it starts, in the bytes scanned
    std::uint64_t data_left = 0;   // bytes there of the data of a field
    std::string tag;               // that field's tag, as the log writes it
    bool fields = false;           // a field has been found in the item
    bool too_many_fields = false;  // it is too long by its fields, not its bytes
    bool overruns = false;         // the input ended inside the field's data
};

// One header or one record: its fields and where its end tag is. The vector
// is reused from item to item.
struct AdifItem {
    std::vector<AdifField> fields;
    std::size_t end_tag_begin = 0;  // the '<' of <EOR> or <EOH>; the input's end if unended
    std::size_t end = 0;            // past the end tag
    AdifRest rest;                  // too_long: what is left of it
};

// What ends an item: <EOR>, a record's end; <EOH>, the end of a header
// that begins with text, as ADIF's do, whatever tags the text mentions; or
// either, the first item of a log that begins with a tag, whose header, if
// it has one, is made of fields.
enum class AdifEndTag { eor, eoh, eoh_or_eor };

// Scans the item that starts at `begin` in `bytes`, up to the tag `ends`
// says. `at_end` tells that no more input follows `bytes`; without it, an
// item that the bytes do not hold whole is `incomplete`, and the same bytes
// with more after them are scanned again.
//
// An item that does not end within `longest` bytes from `begin` is too_long
// (a field whose LENGTH ends beyond them makes it so at once), whatever
// follows them, and so is one of more than kAdifMostFields fields: its
// fields so far are in `item.fields`, and `item.rest` says where to go on
// passing over it with skip_adif_rest.
//
// A LENGTH is read as bytes; where that would end inside a UTF-8 character,
// or leave what follows the data unreadable (anything but blanks before the
// next tag), and counting it in UTF-8 characters would not, it is read as
// characters.
AdifItemEnd scan_adif_item(std::string_view bytes, std::size_t begin, bool at_end, AdifEndTag ends,
                           AdifItem& item, std::size_t longest = kAdifLongestItem);

// A '<' that is followed by no '>' within this many bytes, in what is left
// of an item too long to hold, is text.
inline constexpr std::size_t kAdifLongestTag = 4096;

// Passes over what is left of a record too long to hold, from `at` in
// `bytes`, up to its <EOR>: `record`, with `at` past it. Each field's LENGTH
// is read as bytes there. Without `at_end`, `more` when `bytes` do not reach
// the <EOR>: `at` is then where to go on from, in the same bytes with more
// after them (at a tag the bytes cut short; else their end). At the end of
// the input, `unended`.
enum class AdifSkipEnd { record, more, unended };
AdifSkipEnd skip_adif_rest(std::string_view bytes, std::size_t& at, bool at_end, AdifRest& rest);

// Whether a field's name is `name` (given in capitals), in any case.
bool adif_name_is(std::string_view bytes, const AdifField& field, std::string_view name);

inline std::string_view adif_value(std::string_view bytes, const AdifField& field) {
    return bytes.substr(field.value_begin, field.value_end - field.value_begin);
}

// A value without the blanks around it.
std::string_view adif_trimmed(std::string_view value);

// ADIF's Location (LAT, LON, MY_LAT, MY_LON): "XDDD MM.MMM", X one of N S
// (a latitude) or E W (a longitude), degrees and minutes; blanks around it
// and fewer digits are taken. False for anything else, or out of range.
bool read_adif_location(std::string_view text, bool latitude, double& degrees);

}  // namespace wwl
