// The Windows console back end over a console that only records what is
// asked of it: the console is taken and given back on every way out (the
// farewell, a break, the end of the input, the window closed, the back end
// destroyed), keys arrive as the editor's, and a size change redraws.
#include "terminal/windows_console_backend.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace wwl {
namespace {

using namespace console_mode;

// The modes found before the program starts, which must be back at the end.
// virtual_terminal_processing is not among them, so the back end has to switch it on and can be
// refused.
constexpr ConsoleModes kUsual{
    processed_input | line_input | echo_input | quick_edit | extended_flags,
    processed_output | wrap_at_eol};

// Thrown by the fake where the real process would end, so a test can see the status and that
// control did not return to the caller.
struct ProcessEnded {
    int status;
};

// One thing the console does while the back end waits.
struct Step {
    enum class Kind { records, break_key, close } kind = Kind::records;
    // Read for Kind::records alone; the break and close steps leave it empty.
    std::vector<ConsoleRecord> records;
};

// What the console holds and what was done to it; it outlives the back end,
// which owns the device.
struct ConsoleState {
    ConsoleModes modes = kUsual;
    bool takes_escape_sequences = true;
    TerminalSize size{25, 80};
    std::string written;
    std::deque<Step> steps;  // what each wait brings; none left: the input is gone
    // Records that a wait has announced and read_records has not fetched yet. A test may also fill
    // it directly, to have input ready without a wait.
    std::vector<ConsoleRecord> pending;
    // A noted break lasts until take_break clears it; a noted close stays set for good.
    bool break_noted = false;
    bool close_noted = false;
    // Equal counts mean that whatever was armed when the console was taken has been disarmed
    // again.
    int times_taken = 0;
    int times_given_back = 0;
};

// Keeps all its state in the ConsoleState it refers to, so a test can still examine it after the
// back end has destroyed the device.
class FakeConsole : public ConsoleDevice {
  public:
    explicit FakeConsole(ConsoleState& state) : s_(state) {}

    bool get_input(std::uint32_t& mode) override {
        mode = s_.modes.input;
        return true;
    }
    bool get_output(std::uint32_t& mode) override {
        mode = s_.modes.output;
        return true;
    }
    bool set_input(std::uint32_t mode) override {
        s_.modes.input = mode;
        return true;
    }
    bool set_output(std::uint32_t mode) override {
        // Stands for a console without escape sequences: the request is refused and the old mode
        // stays.
        if (!s_.takes_escape_sequences && (mode & virtual_terminal_processing))
            return false;
        s_.modes.output = mode;
        return true;
    }
    void write(std::string_view bytes) override { s_.written += bytes; }
    std::optional<TerminalSize> window_size() override { return s_.size; }
    // Ignores the time limit and returns at once, so the tests never really wait. Unread records
    // are reported before the next step is taken, because taking a step of records replaces the
    // pending ones.
    Ready wait(std::optional<std::chrono::milliseconds>) override {
        if (!s_.pending.empty())
            return Ready::input;
        // With the script used up, each further wait fails in the same way.
        if (s_.steps.empty())
            return Ready::failed;
        Step step = s_.steps.front();
        s_.steps.pop_front();
        switch (step.kind) {
            case Step::Kind::break_key:
                s_.break_noted = true;
                return Ready::woken;
            case Step::Kind::close:
                s_.close_noted = true;
                return Ready::woken;
            case Step::Kind::records:
                break;
        }
        s_.pending = step.records;
        return Ready::input;
    }
    bool read_records(std::vector<ConsoleRecord>& records) override {
        // Appends to the caller's list, then empties the pending records so that the next wait
        // moves on to the next step.
        records.insert(records.end(), s_.pending.begin(), s_.pending.end());
        s_.pending.clear();
        return true;
    }
    // Looks without clearing, whereas take_break clears what it reports.
    bool break_pending() override { return s_.break_noted; }
    bool take_break() override {
        const bool noted = s_.break_noted;
        s_.break_noted = false;
        return noted;
    }
    bool closing() override { return s_.close_noted; }
    void taken(const ConsoleModes&) override { ++s_.times_taken; }
    void given_back() override { ++s_.times_given_back; }
    [[noreturn]] void exit_process(int status) override { throw ProcessEnded{status}; }

  private:
    ConsoleState& s_;
};

ConsoleRecord typed(char c, std::uint32_t control_keys = 0) {
    ConsoleRecord r;
    r.kind = ConsoleRecord::Kind::key;
    // Letters share the virtual key of their capital: 'a' gives 0x41 with the character 'a'. Other
    // characters use their own code, which for '\r' is also the code of the Enter key.
    r.key.virtual_key = static_cast<std::uint16_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    r.key.character = static_cast<char16_t>(c);
    r.key.control_keys = control_keys;
    return r;
}

// For keys that type nothing, such as arrows or Shift; the character is left at its default.
ConsoleRecord pressed(std::uint16_t virtual_key, std::uint32_t control_keys = 0) {
    ConsoleRecord r;
    r.kind = ConsoleRecord::Kind::key;
    r.key.virtual_key = virtual_key;
    r.key.control_keys = control_keys;
    return r;
}

ConsoleRecord released(ConsoleRecord r) {
    // The other makers do not set key_down, so they rely on a new record counting as a press.
    r.key.key_down = false;
    return r;
}

// Carries no size of its own: a test sets console.size beforehand, and the back end has to ask for
// it.
ConsoleRecord size_changed() {
    ConsoleRecord r;
    r.kind = ConsoleRecord::Kind::size_changed;
    return r;
}

Screen screen_with(const std::string& text) {
    Screen s;
    // Cells are numbered from 1, so text[0] goes to column 1. The text has to fit in one row.
    for (std::size_t i = 0; i < text.size(); ++i) s.at(1, static_cast<int>(i) + 1).ch = text[i];
    return s;
}

bool ends_with(const std::string& s, std::string_view tail) {
    // The length is compared first, as the unsigned subtraction would wrap round for a string
    // shorter than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class ConsoleBackendTest : public testing::Test {
  protected:
    ConsoleBackendTest()
        : backend(std::make_unique<ConsoleBackend>(std::make_unique<FakeConsole>(console))) {}

    // The console as the back end left it: its own modes again, the escape
    // sequences undone after everything else, and the crash undo disarmed.
    testing::AssertionResult given_back() const {
        if (console.modes != kUsual)
            return testing::AssertionFailure() << "modes not restored";
        if (!ends_with(console.written, kDrawingUndo))
            return testing::AssertionFailure() << "undo bytes not written last";
        // Compares the counts instead of asking for 1, so it also holds where the console was
        // never taken.
        if (console.times_given_back != console.times_taken)
            return testing::AssertionFailure() << "crash undo still armed";
        return testing::AssertionSuccess();
    }

    // Declared before the back end, so it is built first and destroyed last; the device inside the
    // back end refers to it to the end.
    ConsoleState console;
    std::unique_ptr<ConsoleBackend> backend;
    Screen screen = screen_with("Latitud");
};

TEST_F(ConsoleBackendTest, TakesTheConsoleAndTheFarewellGivesItBackOnce) {
    ASSERT_TRUE(backend->start());
    EXPECT_EQ(console.modes, program_modes(kUsual));
    backend->finish(screen);
    EXPECT_EQ(console.written.rfind("\x1b[?7l", 0), 0u) << "autowrap goes off first";
    EXPECT_NE(console.written.find("Latitud"), std::string::npos) << "the last screen is shown";
    EXPECT_TRUE(given_back());
    // The destructor must see that finish() has already given the console back; a second undo
    // would lengthen this text and raise the count to 2.
    const std::string after_finish = console.written;
    backend.reset();
    EXPECT_EQ(console.written, after_finish) << "nothing more when the back end goes";
    EXPECT_EQ(console.times_given_back, 1);
}

TEST_F(ConsoleBackendTest, AConsoleWithoutEscapeSequencesIsLeftAsItWas) {
    console.takes_escape_sequences = false;
    // A refused start has to put back whatever modes it had already changed, write nothing, and
    // never report the console as taken.
    EXPECT_FALSE(backend->start());
    backend.reset();
    EXPECT_EQ(console.modes, kUsual);
    EXPECT_TRUE(console.written.empty());
    EXPECT_EQ(console.times_taken, 0);
}

TEST_F(ConsoleBackendTest, KeyEventsAreTheEditorsKeysAndTheScreenIsShownBeforeWaiting) {
    ASSERT_TRUE(backend->start());
    // Five records in one batch make three keys, since the release and the Shift alone give none.
    // There is no second step, so the later two keys must come from what the back end kept;
    // another wait would fail and give the end of input.
    console.steps.push_back({Step::Kind::records,
                             {typed('a'), released(typed('a')), pressed(vk::shift),
                              pressed(vk::left, control_key::left_ctrl), typed('\r')}});
    EXPECT_EQ(backend->read_key(screen), character_key('a'));
    EXPECT_NE(console.written.find("Latitud"), std::string::npos);
    EXPECT_EQ(backend->read_key(screen), key(KeyCode::word_left));
    EXPECT_EQ(backend->read_key(screen), key(KeyCode::enter));
}

TEST_F(ConsoleBackendTest, ABeepGoesOutWithTheNextUpdate) {
    ASSERT_TRUE(backend->start());
    console.steps.push_back({Step::Kind::records, {typed('x')}});
    backend->beep();
    backend->read_key(screen);
    EXPECT_NE(console.written.find('\a'), std::string::npos);
}

TEST_F(ConsoleBackendTest, CtrlCKeyAndCtrlCFromOutsideAreBothBreakRequests) {
    ASSERT_TRUE(backend->start());
    // The first Ctrl+C arrives as an ordinary key record, the second as a signal that wakes the
    // wait.
    console.steps.push_back({Step::Kind::records, {typed('\x03', control_key::left_ctrl)}});
    console.steps.push_back({Step::Kind::break_key, {}});
    EXPECT_EQ(backend->read_key(screen), key(KeyCode::break_request));
    EXPECT_FALSE(backend->take_break_request()) << "the key is no request from outside";
    EXPECT_EQ(backend->read_key(screen), key(KeyCode::break_request));
    // read_key reports the outside break without using it up, so the request is still there to be
    // taken, once.
    EXPECT_TRUE(backend->take_break_request());
    EXPECT_FALSE(backend->take_break_request());
    backend->finish(screen);
    EXPECT_TRUE(given_back());
}

TEST_F(ConsoleBackendTest, ClosingTheWindowGivesTheConsoleBackAndEndsWithStatus129) {
    ASSERT_TRUE(backend->start());
    console.steps.push_back({Step::Kind::close, {}});
    try {
        backend->read_key(screen);
        FAIL() << "the process goes on after the window closed";
    } catch (const ProcessEnded& ended) {
        EXPECT_EQ(ended.status, 129);
    }
    // The exception left the back end alive, so its destructor has done nothing yet: the console
    // must have been given back before exit_process was called.
    EXPECT_TRUE(given_back());
}

TEST_F(ConsoleBackendTest, ClosingTheWindowDuringTheStopPauseEndsToo) {
    ASSERT_TRUE(backend->start());
    console.steps.push_back({Step::Kind::close, {}});
    // The pause waits on the console too, so a close that arrives in it has to end the process
    // just as in read_key.
    EXPECT_THROW(backend->pause_briefly(screen), ProcessEnded);
    EXPECT_NE(console.written.find("Latitud"), std::string::npos) << "the screen is shown first";
    EXPECT_TRUE(given_back());
}

TEST_F(ConsoleBackendTest, TheInputGoneIsTheEndOfInputAndDestroyingGivesTheConsoleBack) {
    ASSERT_TRUE(backend->start());
    // No step is queued, so the first wait already fails. Asking again must give the same answer.
    EXPECT_EQ(backend->read_key(screen), key(KeyCode::end_of_input));
    EXPECT_EQ(backend->read_key(screen), key(KeyCode::end_of_input));
    // finish() was never called, so the destructor alone has to restore the modes and write the
    // undo bytes.
    backend.reset();
    EXPECT_TRUE(given_back());
}

TEST_F(ConsoleBackendTest, ASizeChangeRedrawsForTheNewSize) {
    ASSERT_TRUE(backend->start());
    console.steps.push_back({Step::Kind::records, {typed('1')}});
    backend->read_key(screen);
    // Set before the record arrives, so that the new size is there when the back end asks.
    console.size = TerminalSize{10, 40};
    console.steps.push_back({Step::Kind::records, {size_changed(), typed('2')}});
    console.steps.push_back({Step::Kind::records, {typed('3')}});
    backend->read_key(screen);
    // The call that returned '2' may have written as well. After this the text holds what the next
    // call shows: the message, and no part of the screen.
    console.written.clear();
    backend->read_key(screen);
    EXPECT_NE(console.written.find("Ventana"), std::string::npos)
        << "a window too small says so in place of the screen";
    EXPECT_EQ(console.written.find("Latitud"), std::string::npos);
}

TEST_F(ConsoleBackendTest, DiscardedKeysAreDroppedButASizeChangeAmongThemCounts) {
    ASSERT_TRUE(backend->start());
    console.steps.push_back({Step::Kind::records, {typed('1'), typed('2')}});
    // Both records are read at once, so the '2' is left in the back end when the keys are
    // discarded, while 'x' and 'y' still wait in the console. Both places have to be emptied for
    // 'z' to come next.
    EXPECT_EQ(backend->read_key(screen), character_key('1'));
    console.size = TerminalSize{10, 40};
    console.pending = {typed('x'), size_changed(), typed('y')};
    backend->discard_pending_keys();
    console.steps.push_back({Step::Kind::records, {typed('z')}});
    console.written.clear();
    EXPECT_EQ(backend->read_key(screen), character_key('z'));
    EXPECT_NE(console.written.find("Ventana"), std::string::npos);
}

}  // namespace
}  // namespace wwl
