// Reading a value: the prompt, the input marker, one edited line, and the
// redo sequence for a line that is refused.
#include "console/line_input.hpp"

#include "console/line_editor.hpp"
#include "console/line_rules.hpp"

namespace wwl {

namespace {

// read_line returns no line both when the program stopped and when the input ended; stopped() is
// false for end_of_input, which tells the two apart.
ReadOutcome outcome_of_unread_line(const Console& console) {
    return console.stopped() ? ReadOutcome::stopped : ReadOutcome::end_of_input;
}

// A refused line: an empty row, the message row if there is one,
// "Ricominciare da capo"; then the prompt comes again.
void redo_sequence(Console& console, std::string_view message) {
    // read_line has already ended the typed row, so this line end leaves an empty row rather than
    // finishing one.
    make_line_end(console);
    if (!message.empty())
        print_text(console, message, LineEnd::end);
    print_text(console, kRedo, LineEnd::end);
}

void end_edit(Console& console, const LineEditor& editor) {
    console.screen.insert_cursor = false;
    console.backend->on_edit_end(editor.line);
}

// Reads one line after the prompt; the redo sequence follows every refusal
// until `accept` takes the line.
template <typename Accept>
ReadOutcome read_value(Console& console, std::string_view prompt, Accept accept) {
    for (;;) {
        write_raw(console, prompt);
        write_raw(console, kInputMarker);
        const std::optional<std::string> line = read_line(console);
        if (!line)
            return outcome_of_unread_line(console);
        // No value means accepted; a value, even an empty text, means refused. The text is read
        // after accept has returned, so what it points to must outlive that call.
        const std::optional<std::string_view> refusal = accept(*line);
        if (!refusal)
            return ReadOutcome::accepted;
        redo_sequence(console, *refusal);
    }
}

}  // namespace

std::optional<std::string> read_line(Console& console) {
    // A break that is already waiting is handled before on_edit_begin, so the back end is not told
    // of an edit that does not take place.
    if (check_break(console))
        return std::nullopt;
    LineEditor editor = start_line_editor(console);
    console.screen.insert_cursor = false;
    console.backend->on_edit_begin();
    for (;;) {
        Key k = console.backend->read_key(console.screen);
        // A break that came while waiting for the key replaces that key, which is then lost, and
        // the editor leaves by its break_request path.
        if (console.backend->take_break_request())
            k = key(KeyCode::break_request);
        switch (apply_key(console, editor, k)) {
            case EditResult::editing:
                continue;
            case EditResult::done:
                end_edit(console, editor);
                // Enter has moved the cursor behind the last character, so this goes below the
                // whole line even when the edit position stood in its middle.
                make_line_end(console);
                return editor.line;
            case EditResult::end_of_input:
                end_edit(console, editor);
                make_line_end(console);
                console.ending = Ending::end_of_input;
                return std::nullopt;
            case EditResult::break_request:
                end_edit(console, editor);
                break_program(console);
                return std::nullopt;
        }
    }
}

ReadOutcome input_text(Console& console, std::string_view prompt, std::string& value,
                       const TextCheck& check) {
    return read_value(console, prompt,
                      [&](const std::string& line) -> std::optional<std::string_view> {
                          TextReading reading = read_text(line);
                          // An empty message refuses the line with no message row, only the redo
                          // text.
                          if (!reading.accepted)
                              return std::string_view{};
                          if (check) {
                              if (auto message = check(reading.value))
                                  return message;
                          }
                          // Reached only when the line is accepted, so the caller's variable keeps
                          // its old value on a refusal, an end of input or a stop.
                          value = std::move(reading.value);
                          return std::nullopt;
                      });
}

ReadOutcome input_number(Console& console, std::string_view prompt, float& value,
                         const NumberCheck& check) {
    return read_value(console, prompt,
                      [&](const std::string& line) -> std::optional<std::string_view> {
                          const NumberReading reading = read_number(line);
                          // Here a refused reading brings its own message, shown as a row above
                          // the redo text unless it is empty.
                          if (!reading.accepted)
                              return reading.message;
                          if (check) {
                              if (auto message = check(reading.value))
                                  return message;
                          }
                          value = reading.value;
                          return std::nullopt;
                      });
}

}  // namespace wwl
