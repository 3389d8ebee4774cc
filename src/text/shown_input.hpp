// The one way a message shows what the user gave it (an argument, a line, a
// log's field): UTF-8 whatever came, and short.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/text_buffer.hpp"

namespace wwl {

// The most of a text that a message shows, unless it asks for more.
inline constexpr std::size_t kShownBytes = 40;

// `text` as a message shows it, between the quotes the message puts around
// it: its UTF-8 characters whole; any other byte that is not plain printable
// text, and the double quote, as '?'; cut to at most `most` bytes where a
// character ends, with "..." after a cut.
void put_shown(TextBuffer& out, std::string_view text, std::size_t most = kShownBytes);

// The same, appended to a string.
void append_shown(std::string& to, std::string_view text, std::size_t most = kShownBytes);

}  // namespace wwl
