#include "logs/edi.hpp"

namespace wwl {

namespace {

bool starts_in_any_case(std::string_view text, std::string_view start) {
    if (text.size() < start.size())
        return false;
    for (std::size_t i = 0; i < start.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != start[i])
            return false;
    }
    return true;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool read_edi(std::string_view bytes, EdiLog& log) {
    log = EdiLog{};
    std::size_t at = bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (at < bytes.size()) {
        // A line ends at LF, CR LF or a lone CR.
        std::size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::size_t next = end == bytes.size() ? end : end + 1;
        if (end < bytes.size() && bytes[end] == '\r' && next < bytes.size() && bytes[next] == '\n')
            ++next;
        log.lines.push_back(EdiSpan{at, end});
        at = next;
    }
    // A log sent by mail can start with the mail's own lines.
    std::size_t first = 0;
    while (first < log.lines.size() &&
           !starts_in_any_case(edi_text(bytes, log.lines[first]), "[REG1TEST;")) {
        if (log.lines[first].begin != log.lines[first].end)
            ++log.skipped;
        ++first;
    }
    if (first == log.lines.size())
        return false;
    log.reg1test = true;
    log.header_line = first;
    log.header_end = log.lines.size();
    for (std::size_t i = first + 1; i < log.lines.size(); ++i) {
        const std::string_view text = edi_text(bytes, log.lines[i]);
        if (!text.starts_with('['))
            continue;
        if (log.header_end == log.lines.size())
            log.header_end = i;
        if (log.records_line == 0 && starts_in_any_case(text, "[QSORECORDS")) {
            log.records_line = i;
            const std::size_t semicolon = text.find(';');
            const std::size_t close = text.find(']');
            if (semicolon != std::string_view::npos && close != std::string_view::npos &&
                semicolon < close)
                log.records_count =
                    EdiSpan{log.lines[i].begin + semicolon + 1, log.lines[i].begin + close};
            log.records_end = log.lines.size();
            for (std::size_t k = i + 1; k < log.lines.size(); ++k)
                if (edi_text(bytes, log.lines[k]).starts_with('[')) {
                    log.records_end = k;
                    break;
                }
        }
    }
    return true;
}

bool find_edi_header(std::string_view bytes, const EdiLog& log, std::string_view key,
                     std::size_t& line, EdiSpan& value) {
    for (std::size_t i = log.header_line; i < log.header_end; ++i) {
        const std::string_view text = edi_text(bytes, log.lines[i]);
        if (text.size() > key.size() && text[key.size()] == '=' && starts_in_any_case(text, key)) {
            line = i;
            value = EdiSpan{log.lines[i].begin + key.size() + 1, log.lines[i].end};
            return true;
        }
    }
    return false;
}

int split_edi_fields(std::string_view bytes, EdiSpan span, EdiSpan* fields, int most) {
    int count = 0;
    std::size_t at = span.begin;
    while (count < most) {
        const std::size_t semicolon = bytes.substr(at, span.end - at).find(';');
        const std::size_t end = semicolon == std::string_view::npos ? span.end : at + semicolon;
        fields[count++] = EdiSpan{at, end};
        if (end == span.end)
            break;
        at = end + 1;
    }
    return count;
}

}  // namespace wwl
