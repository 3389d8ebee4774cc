// The Win32 side of the terminal layer: the console device under the console
// back end (modes, input records, the window's size, the control handler,
// the crash filter). Every Windows call of the layer is here; the standard
// streams, the transcript's break and the ending are the process layer's.
// (The terminal link of platform_io.hpp is the Unix terminal's; the Windows
// console has a back end of its own.)
#include "terminal/windows_console.hpp"

#include <io.h>
#include <windows.h>

#include <string_view>

#include "terminal/platform_io.hpp"
#include "terminal/windows_console_backend.hpp"

namespace wwl {

namespace {

// ---- Shared with the control handler ---------------------------------------
// The console calls the handler on a thread of its own. It may touch only
// these: the flags for the main thread to act on, the event that wakes the
// main thread's wait, and what the crash filter needs to give the console
// back. One console device exists at most.

volatile LONG g_break_requested = 0;  // Ctrl+C or Ctrl+Break from outside
volatile LONG g_closing = 0;          // the window closes, or the session ends
HANDLE g_wake = nullptr;              // set by the handler; null with no console device
// The system ends the process a few seconds after a close event; until then
// the handler waits while the main thread gives the console back.
constexpr DWORD kCloseGrace = 4000;

// The undo of every change made to the console, for the crash filter.
struct ConsoleUndo {
    volatile LONG armed = 0;
    HANDLE in = nullptr;
    HANDLE out = nullptr;
    ConsoleModes saved;
};
ConsoleUndo g_undo;
LPTOP_LEVEL_EXCEPTION_FILTER g_old_filter = nullptr;

BOOL WINAPI on_console_event(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            InterlockedExchange(&g_break_requested, 1);
            if (g_wake)
                SetEvent(g_wake);
            return TRUE;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            InterlockedExchange(&g_closing, 1);
            SetEvent(g_wake);
            Sleep(kCloseGrace);  // the main thread ends the process meanwhile
            return TRUE;
        default:
            return FALSE;
    }
}

void write_handle(HANDLE out, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(bytes.size() > 65536 ? 65536 : bytes.size());
        if (!WriteFile(out, bytes.data(), chunk, &written, nullptr) || written == 0)
            return;  // the console is gone: what is left is dropped
        bytes.remove_prefix(written);
    }
}

// A crash: the console is given back, then the exception goes on to whoever
// handles it next (the default ends the process).
LONG WINAPI give_back_and_crash(EXCEPTION_POINTERS* info) {
    if (InterlockedExchange(&g_undo.armed, 0)) {
        write_handle(g_undo.out, kDrawingUndo);
        write_handle(g_undo.out, "\r\n");
        SetConsoleMode(g_undo.in, g_undo.saved.input);
        SetConsoleMode(g_undo.out, g_undo.saved.output);
    }
    return g_old_filter ? g_old_filter(info) : EXCEPTION_CONTINUE_SEARCH;
}

ConsoleKeyEvent plain_event(const KEY_EVENT_RECORD& record) {
    ConsoleKeyEvent event;
    event.key_down = record.bKeyDown != 0;
    event.repeat = record.wRepeatCount;
    event.virtual_key = record.wVirtualKeyCode;
    event.character = static_cast<char16_t>(record.uChar.UnicodeChar);
    event.control_keys = record.dwControlKeyState;
    return event;
}

constexpr DWORD kRecordChunk = 64;

class Win32ConsoleDevice : public ConsoleDevice {
  public:
    Win32ConsoleDevice(HANDLE in, HANDLE out, HANDLE wake) : in_(in), out_(out), wake_(wake) {
        g_break_requested = 0;
        g_closing = 0;
        g_wake = wake_;
        handler_installed_ = SetConsoleCtrlHandler(on_console_event, TRUE) != 0;
    }

    ~Win32ConsoleDevice() override {
        given_back();
        if (handler_installed_)
            SetConsoleCtrlHandler(on_console_event, FALSE);
        g_wake = nullptr;
        CloseHandle(wake_);
    }
    Win32ConsoleDevice(const Win32ConsoleDevice&) = delete;
    Win32ConsoleDevice& operator=(const Win32ConsoleDevice&) = delete;

    bool get_input(std::uint32_t& mode) override { return get(in_, mode); }
    bool get_output(std::uint32_t& mode) override { return get(out_, mode); }
    bool set_input(std::uint32_t mode) override { return SetConsoleMode(in_, mode) != 0; }
    bool set_output(std::uint32_t mode) override { return SetConsoleMode(out_, mode) != 0; }

    void write(std::string_view bytes) override { write_handle(out_, bytes); }

    // The window's size, not the buffer's: what the user sees.
    std::optional<TerminalSize> window_size() override {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        if (!GetConsoleScreenBufferInfo(out_, &info))
            return std::nullopt;
        const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
        const int columns = info.srWindow.Right - info.srWindow.Left + 1;
        if (rows <= 0 || columns <= 0)
            return std::nullopt;
        return TerminalSize{rows, columns};
    }

    Ready wait(std::optional<std::chrono::milliseconds> timeout) override {
        const HANDLE handles[2] = {in_, wake_};
        const DWORD ms = timeout ? static_cast<DWORD>(timeout->count()) : INFINITE;
        switch (WaitForMultipleObjects(2, handles, FALSE, ms)) {
            case WAIT_OBJECT_0:
                return Ready::input;
            case WAIT_OBJECT_0 + 1:
                return Ready::woken;
            case WAIT_TIMEOUT:
                return Ready::timed_out;
            default:
                return Ready::failed;
        }
    }

    bool read_records(std::vector<ConsoleRecord>& records) override {
        for (;;) {
            DWORD waiting = 0;
            if (!GetNumberOfConsoleInputEvents(in_, &waiting))
                return false;
            if (waiting == 0)
                return true;
            INPUT_RECORD chunk[kRecordChunk];
            DWORD n = 0;
            if (!ReadConsoleInputW(in_, chunk, kRecordChunk, &n))
                return false;
            for (DWORD i = 0; i < n; ++i) {
                ConsoleRecord r;
                if (chunk[i].EventType == KEY_EVENT) {
                    r.kind = ConsoleRecord::Kind::key;
                    r.key = plain_event(chunk[i].Event.KeyEvent);
                } else if (chunk[i].EventType == WINDOW_BUFFER_SIZE_EVENT) {
                    r.kind = ConsoleRecord::Kind::size_changed;
                }
                records.push_back(r);
            }
        }
    }

    bool break_pending() override { return g_break_requested != 0; }
    bool take_break() override { return InterlockedExchange(&g_break_requested, 0) != 0; }
    bool closing() override { return g_closing != 0; }

    void taken(const ConsoleModes& saved) override {
        g_undo.in = in_;
        g_undo.out = out_;
        g_undo.saved = saved;
        g_undo.armed = 1;
        if (!filter_installed_) {
            g_old_filter = SetUnhandledExceptionFilter(give_back_and_crash);
            filter_installed_ = true;
        }
    }

    void given_back() override {
        g_undo.armed = 0;
        if (filter_installed_) {
            SetUnhandledExceptionFilter(g_old_filter);
            filter_installed_ = false;
        }
    }

    void exit_process(int status) override { ExitProcess(static_cast<UINT>(status)); }

  private:
    static bool get(HANDLE h, std::uint32_t& mode) {
        DWORD m = 0;
        if (!GetConsoleMode(h, &m))
            return false;
        mode = m;
        return true;
    }

    HANDLE in_;
    HANDLE out_;
    HANDLE wake_;
    bool handler_installed_ = false;
    bool filter_installed_ = false;
};

HANDLE handle_of(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

}  // namespace

std::unique_ptr<DrawingBackend> make_console_backend(int in_fd, int out_fd) {
    const HANDLE in = handle_of(in_fd);
    const HANDLE out = handle_of(out_fd);
    DWORD mode = 0;
    if (g_wake || in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE ||
        !GetConsoleMode(in, &mode) || !GetConsoleMode(out, &mode))
        return nullptr;
    const HANDLE wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!wake)
        return nullptr;
    auto backend =
        std::make_unique<ConsoleBackend>(std::make_unique<Win32ConsoleDevice>(in, out, wake));
    if (!backend->start())
        return nullptr;
    return backend;
}

}  // namespace wwl
