// The line editor: one typed line, its edit position and the insert flag,
// kept on the screen from where the line starts.
#pragma once

#include <string>

#include "console/console.hpp"
#include "console/keys.hpp"

namespace wwl {

struct LineEditor {
    std::string line;
    int pos = 0;          // 0 (before the first character) to line.size()
    bool insert = false;  // off at the start of every read
    // Where character 0 of the line stands (column 81: after a full row).
    int start_row = 1;
    int start_col = 1;
};

// A new editor for a line that starts at the cursor.
LineEditor start_line_editor(const Console& console);

enum class EditResult { editing, done, end_of_input, break_request };

// Applies one key to the line and shows the change on the screen.
EditResult apply_key(Console& console, LineEditor& editor, Key k);

}  // namespace wwl
