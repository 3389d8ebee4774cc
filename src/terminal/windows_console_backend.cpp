#include "terminal/windows_console_backend.hpp"

#include <cstdlib>

#include "process/exit_status.hpp"

namespace wwl {

namespace {

RenderOptions console_options() {
    // The exact RGB of the PC palette: the console's own 16 colours are
    // another scheme.
    RenderOptions options;
    options.truecolor = true;
    return options;
}

}  // namespace

ConsoleBackend::ConsoleBackend(std::unique_ptr<ConsoleDevice> device)
    : DrawingBackend(console_options(), {}), device_(std::move(device)), modes_(*device_) {}

ConsoleBackend::~ConsoleBackend() {
    give_back();
}

bool ConsoleBackend::start() {
    if (!modes_.take_over())
        return false;
    device_->taken(modes_.saved());
    renderer_.resize(query_size());
    start_drawing();
    return true;
}

void ConsoleBackend::release() {
    modes_.give_back();
    device_->given_back();
}

// The window closing ends the run with the last screen shown and the console
// given back.
void ConsoleBackend::act_on_events() {
    if (!device_->closing())
        return;
    present();
    give_back();
    device_->exit_process(kExitConsoleClosed);
    std::abort();  // not reached: the device ends the process
}

DrawingBackend::Wait ConsoleBackend::wait_for_input(
    std::optional<std::chrono::milliseconds> timeout, int /*watched*/) {
    switch (device_->wait(timeout)) {
        case ConsoleDevice::Ready::input:
            return Wait::input;
        case ConsoleDevice::Ready::failed:
            return Wait::ended;
        case ConsoleDevice::Ready::woken:
            return Wait::woken;
        case ConsoleDevice::Ready::timed_out:
            break;
    }
    return Wait::timed_out;
}

void ConsoleBackend::read_input() {
    std::vector<ConsoleRecord> records;
    if (!device_->read_records(records)) {
        input_ended();
        return;
    }
    for (const ConsoleRecord& r : records) {
        if (r.kind == ConsoleRecord::Kind::key)
            queue(keys_of_key_event(r.key));
        else if (r.kind == ConsoleRecord::Kind::size_changed)
            resize(query_size());
    }
}

void ConsoleBackend::wait_quietly(std::chrono::milliseconds left) {
    device_->wait(left);
}

TerminalSize ConsoleBackend::query_size() {
    // Unknown: 80x24, the least that is needed.
    return device_->window_size().value_or(TerminalSize{});
}

}  // namespace wwl
