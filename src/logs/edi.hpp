// The REG1TEST contest log (.edi): a "[REG1TEST;1]" line, header lines
// KEY=VALUE, sections in brackets, and after "[QSORecords;N]" one QSO a line,
// its fields separated by ';'. The reader finds where things are in bytes
// that stay where they are, whatever their line ends (LF, CR LF or a lone
// CR) and encoding.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace wwl {

struct EdiSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The fields of a QSO line, by their place.
enum EdiField {
    kEdiDate,
    kEdiTime,
    kEdiCall,
    kEdiMode,
    kEdiSentRst,
    kEdiSentNumber,
    kEdiReceivedRst,
    kEdiReceivedNumber,
    kEdiReceivedExchange,
    kEdiReceivedLocator,
    kEdiPoints,
    kEdiNewExchange,
    kEdiNewLocator,
    kEdiNewDxcc,
    kEdiDupe,
    kEdiFields,  // how many there are
};

struct EdiLog {
    std::vector<EdiSpan> lines;    // each line without its line end
    bool reg1test = false;         // it has a line [REG1TEST;...]
    std::size_t header_line = 0;   // that line: what comes before it (mail) is skipped
    std::size_t skipped = 0;       // the lines before it that are not blank
    std::size_t header_end = 0;    // the first line of a section: the header ends there
    std::size_t records_line = 0;  // the [QSORecords;N] line (0: none)
    std::size_t records_end = 0;   // past the last QSO line
    EdiSpan records_count;         // N of [QSORecords;N]
};

// Reads the lines and sections of `bytes`; false when it is no REG1TEST log.
bool read_edi(std::string_view bytes, EdiLog& log);

// The value of header line KEY=VALUE (KEY in any case), and which line it is;
// false when the header has none.
bool find_edi_header(std::string_view bytes, const EdiLog& log, std::string_view key,
                     std::size_t& line, EdiSpan& value);

// Splits `span` at each ';' into at most `most` fields; gives how many.
int split_edi_fields(std::string_view bytes, EdiSpan span, EdiSpan* fields, int most);

inline std::string_view edi_text(std::string_view bytes, EdiSpan span) {
    return bytes.substr(span.begin, span.end - span.begin);
}

}  // namespace wwl
