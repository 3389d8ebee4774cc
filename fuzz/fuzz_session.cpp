// A whole session of the program, driven through the screen model by
// arbitrary keystrokes. Every session ends; the cursor never leaves the
// screen; no line grows beyond 255 characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "console/line_input.hpp"
#include "console/scripted_backend.hpp"
#include "flow/program.hpp"

namespace {

// Each input byte is one key: most bytes type themselves, a few stand for
// the editing keys, so that every key of the editor is reached.
wwl::Key key_of_byte(std::uint8_t byte) {
    using wwl::KeyCode;
    static constexpr KeyCode kEditing[] = {
        KeyCode::enter,        KeyCode::backspace,  KeyCode::del,           KeyCode::left,
        KeyCode::right,        KeyCode::home,       KeyCode::end,           KeyCode::word_left,
        KeyCode::word_right,   KeyCode::delete_to_end, KeyCode::clear_line, KeyCode::insert,
        KeyCode::tab,          KeyCode::ignored,    KeyCode::beep,          KeyCode::end_of_file,
    };
    if (byte >= 32 && byte < 127) return wwl::character_key(static_cast<char>(byte));
    if (byte == '\n') return wwl::key(KeyCode::enter);
    if (byte == 3) return wwl::key(KeyCode::break_request);
    return wwl::key(kEditing[byte % (sizeof kEditing / sizeof kEditing[0])]);
}

class CheckingBackend : public wwl::ScriptedBackend {
public:
    using ScriptedBackend::ScriptedBackend;
    wwl::Key read_key(const wwl::Screen& s) override {
        if (s.row < 1 || s.row > wwl::kScrollRows || s.col < 1 || s.col > wwl::kLineFull)
            std::abort();
        return ScriptedBackend::read_key(s);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<wwl::Key> keys;
    keys.reserve(size);
    for (std::size_t i = 0; i < size; ++i) keys.push_back(key_of_byte(data[i]));
    CheckingBackend backend(std::move(keys));
    backend.read_limit = size + 16;  // end of input must end the session soon after

    auto program = std::make_unique<wwl::Program>();
    program->console.backend = &backend;
    const int status = wwl::run_program(*program);
    if (status != 0 && status != 1 && status != 130) std::abort();
    if (!program->console.stopped()) std::abort();
    return 0;
}
