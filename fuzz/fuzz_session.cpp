// A whole session of the program, driven through the screen model by
// arbitrary keystrokes. Every session ends; the cursor never leaves the
// screen; no line grows beyond 255 characters; a refused line never changes
// the value it was read for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "console/line_editor.hpp"
#include "console/line_input.hpp"
#include "console/scripted_backend.hpp"
#include "flow/program.hpp"

namespace {

// Each input byte is one key: most bytes type themselves, a few stand for
// the editing keys, so that every key of the editor is reached.
wwl::Key key_of_byte(std::uint8_t byte) {
    using wwl::KeyCode;
    static constexpr KeyCode kEditing[] = {
        KeyCode::enter,      KeyCode::backspace,     KeyCode::del,        KeyCode::left,
        KeyCode::right,      KeyCode::home,          KeyCode::end,        KeyCode::word_left,
        KeyCode::word_right, KeyCode::delete_to_end, KeyCode::clear_line, KeyCode::insert,
        KeyCode::tab,        KeyCode::ignored,       KeyCode::beep,       KeyCode::end_of_file,
    };
    if (wwl::is_printable(static_cast<char>(byte)))
        return wwl::character_key(static_cast<char>(byte));
    if (byte == '\n')
        return wwl::key(KeyCode::enter);
    if (byte == 3)
        return wwl::key(KeyCode::break_request);
    return wwl::key(kEditing[byte % (sizeof kEditing / sizeof kEditing[0])]);
}

bool cursor_on_screen(const wwl::Screen& s) {
    return s.row >= 1 && s.row <= wwl::kScrollRows && s.col >= 1 && s.col <= wwl::kLineFull;
}

class CheckingBackend : public wwl::ScriptedBackend {
  public:
    using ScriptedBackend::ScriptedBackend;
    wwl::Key read_key(const wwl::Screen& s) override {
        if (!cursor_on_screen(s))
            std::abort();
        return ScriptedBackend::read_key(s);
    }
};

// The editor alone, from a prompt that leaves a few columns on row 24: the
// line and its edit position stay in bounds after every key.
void edit_one_line(const std::vector<wwl::Key>& keys) {
    wwl::ScriptedBackend backend;
    wwl::Console console;
    console.backend = &backend;
    for (int r = 1; r < wwl::kScrollRows; ++r) wwl::make_line_end(console);
    wwl::write_raw(console, "Latitud  SEGUNDOS (anteponer - si se trata de Sur) ? ");
    wwl::LineEditor editor = wwl::start_line_editor(console);
    for (const wwl::Key& k : keys) {
        if (wwl::apply_key(console, editor, k) != wwl::EditResult::editing)
            break;
        if (editor.line.size() > static_cast<std::size_t>(wwl::kMaxLineLength))
            std::abort();
        if (editor.pos < 0 || editor.pos > static_cast<int>(editor.line.size()))
            std::abort();
        if (!cursor_on_screen(console.screen) || editor.start_row < 1)
            std::abort();
    }
}

// One value read from the keys: a refused line leaves the value alone; an
// accepted one gives what the number rules read.
void read_one_value(const std::vector<wwl::Key>& keys) {
    wwl::ScriptedBackend backend(keys);
    wwl::Console console;
    console.backend = &backend;
    constexpr float kUntouched = 12345.25f;
    float value = kUntouched;
    const wwl::ReadOutcome outcome = wwl::input_number(console, "? ", value);
    if (outcome != wwl::ReadOutcome::accepted && value != kUntouched)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<wwl::Key> keys;
    keys.reserve(size);
    for (std::size_t i = 0; i < size; ++i) keys.push_back(key_of_byte(data[i]));
    edit_one_line(keys);
    read_one_value(keys);
    CheckingBackend backend(std::move(keys));
    backend.read_limit = size + 16;  // end of input must end the session soon after

    auto program = std::make_unique<wwl::Program>();
    program->console.backend = &backend;
    const int status = wwl::run_program(*program);
    if (status != 0 && status != 1 && status != 130)
        std::abort();
    if (!program->console.stopped())
        std::abort();
    return 0;
}
