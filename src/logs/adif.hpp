// The ADI form of ADIF: a header (any text, its fields, <EOH>), then records
// of fields <NAME:LENGTH[:TYPE]>DATA, each ending in <EOR>. The scanner finds
// where things are in bytes that stay where they are: it never copies or
// alters them, so that whatever is not changed can be written back as it came.
#pragma once

#include <cstddef>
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
};

// One header or one record: its fields and where its end tag is. The vector
// is reused from item to item.
struct AdifItem {
    std::vector<AdifField> fields;
    std::size_t end_tag_begin = 0;  // the '<' of <EOR> or <EOH>; the input's end if unended
    std::size_t end = 0;            // past the end tag
};

// Scans the item that starts at `begin` in `bytes`. `at_end` tells that no
// more input follows `bytes`; without it, an item that the bytes do not hold
// whole is `incomplete`, and the same bytes with more after them are scanned
// again. <EOH> ends an item only when `header_allowed` (the first item).
//
// A LENGTH is read as bytes; where that would end inside a UTF-8 character,
// or leave what follows the data unreadable (anything but blanks before the
// next tag), and counting it in UTF-8 characters would not, it is read as
// characters.
AdifItemEnd scan_adif_item(std::string_view bytes, std::size_t begin, bool at_end,
                           bool header_allowed, AdifItem& item);

// Whether a field's name is `name` (given in capitals), in any case.
bool adif_name_is(std::string_view bytes, const AdifField& field, std::string_view name);

inline std::string_view adif_value(std::string_view bytes, const AdifField& field) {
    return bytes.substr(field.value_begin, field.value_end - field.value_begin);
}

}  // namespace wwl
