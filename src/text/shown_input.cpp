#include "text/shown_input.hpp"

namespace wwl {

namespace {

// The length of the UTF-8 character that `text` starts with, 0 when it does
// not start with one: C1 control characters, overlong forms, surrogates
// and what lies beyond U+10FFFF are none.
std::size_t utf8_character(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned int low = 0;
    unsigned int high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        low = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    if (lead == 0xC2 && byte(1) < 0xA0)
        return 0;  // U+0080 to U+009F, the C1 controls
    return length;
}

}  // namespace

void put_shown(TextBuffer& out, std::string_view text, std::size_t most) {
    std::size_t at = 0;
    while (at < text.size()) {
        const char ch = text[at];
        const auto byte = static_cast<unsigned char>(ch);
        const std::size_t length = byte < 0x80 ? 1 : utf8_character(text.substr(at));
        if (at + (length == 0 ? 1 : length) > most)
            break;
        if (length > 1)
            put(out, text.substr(at, length));
        else
            put(out, (byte >= 0x20 && byte < 0x7F && ch != '"') ? ch : '?');
        at += length == 0 ? 1 : length;
    }
    if (at < text.size())
        put(out, "...");
}

void append_shown(std::string& to, std::string_view text, std::size_t most) {
    // What is shown is never longer than what came, but for the "...".
    constexpr std::string_view kCut = "...";
    const std::size_t before = to.size();
    to.resize(before + text.size() + kCut.size());
    TextBuffer out{to.data() + before, to.data() + to.size()};
    put_shown(out, text, most);
    to.resize(static_cast<std::size_t>(out.next - to.data()));
}

}  // namespace wwl
