#include "gps/gps_mode.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gps/gps_options.hpp"
#include "gps/gps_screen.hpp"
#include "gps/gps_texts.hpp"
#include "gps/gpsd_json.hpp"
#include "gps/gpsd_link.hpp"
#include "gps/tracker.hpp"
#include "process/exit_status.hpp"
#include "process/fd_io.hpp"
#include "process/message.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/platform_io.hpp"
#include "terminal/renderer.hpp"

namespace wwl {

namespace {

constexpr double kRetrySeconds = 3;  // as the screen says
// The screen's clock (the fix's age) goes by whole seconds.
constexpr double kTickSeconds = 1;

double steady_now() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

int milliseconds(double seconds) {
    return static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000));
}

TrackerSettings settings_of(const GpsOptions& options) {
    TrackerSettings settings;
    settings.length = options.precision;
    settings.settle_seconds = options.settle;
    return settings;
}

std::string crossing_line(const GpsEvent& event) {
    return utc_text(event.time) + " " + event.from + " " + event.to;
}

int say_failure(int err_fd, const std::string& message, int status) {
    write_error_message(err_fd, {message});
    return status;
}

// ---- Not on a terminal: lines or JSON objects --------------------------------------

// A crossing, or the locator turning stale or current.
std::string json_event(const GpsEvent& event) {
    const std::string head = "{\"event\":\"";
    const std::string time = "\"time\":\"" + utc_text(event.time) + "\"";
    switch (event.kind) {
        case GpsEventKind::crossing:
            return head + "crossing\"," + time + ",\"from\":\"" + event.from + "\",\"to\":\"" +
                   event.to + "\"}\n";
        case GpsEventKind::stale:
            return head + "stale\"," + time + "}\n";
        case GpsEventKind::current:
            return head + "current\"," + time + "}\n";
    }
    return {};
}

std::string json_position(const GpsTracker& tracker, const TrackerSettings& settings) {
    if (!tracker.has_fix)
        return "{\"event\":\"position\",\"fix\":\"none\",\"stale\":true}\n";
    const GpsReport& fix = tracker.last_fix;
    char locator[kMaxMaidenheadLength];
    encode_maidenhead(fix.position, settings.length, locator);
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "\"latitude\":%.6f,\"longitude\":%.6f",
                  fix.position.latitude_deg, fix.position.longitude_deg);
    const char* mode = tracker.mode >= kFix3d ? "3D" : tracker.mode >= kFix2d ? "2D" : "none";
    return "{\"event\":\"position\",\"time\":\"" + utc_text(fix.time) + "\",\"locator\":\"" +
           std::string(locator, static_cast<std::size_t>(settings.length)) + "\"," + numbers +
           ",\"fix\":\"" + mode + "\",\"stale\":" + (tracker.stale ? "true" : "false") + "}\n";
}

int run_in_pipe(const GpsOptions& options, int out_fd, int err_fd) {
    const std::string address = gpsd_address(options);
    std::string why;
    GpsdLinkPtr link = connect_gpsd(options.host, options.port, why);
    if (!link)
        return say_failure(err_fd, std::string(gps_text::kCannotReach) + address + ": " + why,
                           kExitFailed);
    const TrackerSettings settings = settings_of(options);
    GpsTracker tracker;
    std::vector<GpsReport> reports;
    std::vector<GpsEvent> events;
    double next_report = steady_now() + options.every;
    for (;;) {
        double wait = kTickSeconds;
        if (options.every > 0)
            wait = std::min(wait, next_report - steady_now());
        if (wait_for_gpsd(*link, milliseconds(wait)) && !read_gpsd(*link, reports, why))
            return say_failure(err_fd, std::string(gps_text::kLost) + address + ": " + why,
                               kExitFailed);
        const double now = steady_now();
        for (const GpsReport& report : reports) take_report(tracker, settings, report, now, events);
        reports.clear();
        take_time(tracker, settings, now, events);
        std::string out;
        for (const GpsEvent& event : events) {
            if (options.json)
                out += json_event(event);
            else if (event.kind == GpsEventKind::crossing)
                out += crossing_line(event) + "\n";
        }
        events.clear();
        if (options.every > 0 && now >= next_report) {
            out += json_position(tracker, settings);
            next_report = std::max(next_report + options.every, now);
        }
        write_output(out_fd, out);  // every byte, or the run ends as the command line's does
    }
}

// ---- On a terminal: the screen -----------------------------------------------------

class GpsTerminal {
  public:
    GpsTerminal(TerminalLinkPtr link, const GpsOptions& options)
        : link_(std::move(link)),
          options_(options),
          settings_(settings_of(options)),
          renderer_(colour_options(std::getenv("TERM"), std::getenv("COLORTERM")),
                    window_size(*link_)) {
        view_.address = gpsd_address(options);
        view_.tracker = &tracker_;
    }

    // Once in the foreground, as the dialog's terminal back end.
    bool take_over() {
        if (wait_for_foreground(*link_) != 0 || (!taken_ && note_own_modes(*link_) != 0) ||
            enter_raw_mode(*link_) != 0)
            return false;
        taken_ = true;
        note_undo(*link_, "\x1b[?7h");
        send("\x1b[?7l");  // autowrap off: column 80 never scrolls
        note_undo(*link_, "\x1b[0m\x1b[0 q\x1b[?25h");
        renderer_.redraw();
        return true;
    }

    void give_back() {
        if (!taken_)
            return;
        taken_ = false;
        std::string out = renderer_.leave();
        out += undo_bytes(*link_);
        write_terminal_without_waiting(*link_, out);
        leave_raw_mode(*link_);
    }

    int run() {
        double next_retry = 0;
        for (;;) {
            const double now = steady_now();
            if (!gpsd_ && now >= next_retry) {
                connect();
                next_retry = steady_now() + kRetrySeconds;
            }
            view_.now = steady_now();
            take_time(tracker_, settings_, view_.now, events_);
            take_events();
            if (const int status = handle_signals(); status >= 0)
                return status;
            present();
            double wait = kTickSeconds - std::fmod(view_.now - started_, kTickSeconds);
            if (!gpsd_)
                wait = std::min(wait, next_retry - view_.now);
            if (decoder_.waiting_for_escape())
                wait = std::min(wait, 0.05);
            const Readiness ready = wait_for_input_and(*link_, gpsd_ ? gpsd_descriptor(*gpsd_) : -1,
                                                       milliseconds(wait));
            if (ready.other && gpsd_)
                read_reports(next_retry);
            if (ready.input) {
                if (const int status = read_keys(); status >= 0)
                    return status;
            } else if (!ready.woken && decoder_.waiting_for_escape()) {
                decoder_.idle(kEscapeWait);
            }
        }
    }

  private:
    void connect() {
        std::string why;
        view_.linked = false;
        gpsd_ = connect_gpsd(options_.host, options_.port, why);
        if (gpsd_) {
            view_.linked = true;
            view_.link_problem.clear();
        } else {
            view_.link_problem = std::string(gps_text::kCannotReach) + view_.address + ": " + why;
        }
    }

    void read_reports(double& next_retry) {
        std::string why;
        if (!read_gpsd(*gpsd_, reports_, why)) {
            gpsd_.reset();
            view_.linked = false;
            view_.link_problem = std::string(gps_text::kLost) + view_.address + ": " + why;
            next_retry = steady_now() + kRetrySeconds;
        }
        const double now = steady_now();
        for (const GpsReport& report : reports_)
            take_report(tracker_, settings_, report, now, events_);
        reports_.clear();
    }

    void take_events() {
        for (const GpsEvent& event : events_) {
            if (event.kind != GpsEventKind::crossing)
                continue;
            bell_ = true;
            view_.crossings.push_back(crossing_line(event));
            if (view_.crossings.size() > kShownCrossings)
                view_.crossings.pop_front();
        }
        events_.clear();
    }

    // The exit status when a key ends the run, else -1.
    int read_keys() {
        char buffer[256];
        const IoResult r = read_terminal(*link_, buffer, sizeof buffer);
        if (r.status == IoStatus::end)
            return kExitDone;
        if (r.status == IoStatus::failed) {
            give_back();
            report_failure("cannot read the input", r.error);
            return kExitFailed;
        }
        if (r.status != IoStatus::done)
            return -1;
        for (const Key& k : decoder_.feed(std::string_view(buffer, r.bytes))) {
            if (k == key(KeyCode::break_request))
                return kExitBreak;
            if (k == character_key('q') || k == character_key('Q'))
                return kExitDone;
        }
        return -1;
    }

    int handle_signals() {
        if (end_signal() != 0)
            return kExitAfterSignal + end_signal();
        if (take_break_signal())
            return kExitBreak;
        if ((take_suspend_signal() || decoder_.take_suspend_request()) && !stops_ignored()) {
            give_back();
            stop_process(*link_);
            take_over();
        }
        if (take_continue_signal() && taken_)
            take_over();
        if (take_resize_signal())
            renderer_.resize(window_size(*link_));
        return -1;
    }

    void present() {
        draw_gps_screen(view_, screen_);
        std::string out = renderer_.update(screen_);
        if (bell_) {
            out += '\a';
            bell_ = false;
        }
        send(out);
    }

    // Every byte, however long the terminal takes; a signal that ends the
    // run is taken up by the loop.
    void send(std::string_view bytes) {
        while (!bytes.empty()) {
            const IoResult r = write_terminal(*link_, bytes);
            bytes.remove_prefix(r.bytes);
            if (r.status == IoStatus::failed || r.status == IoStatus::reader_gone) {
                give_back();
                report_failure("cannot write the output", r.error);
                end_process(kExitFailed);
            }
            if (r.status == IoStatus::would_block) {
                wait_for(*link_, false, true, -1);
                if (end_signal() != 0 || break_signalled())
                    return;
            }
        }
    }

    TerminalLinkPtr link_;
    GpsOptions options_;
    TrackerSettings settings_;
    Renderer renderer_;
    KeyDecoder decoder_;
    Screen screen_;
    GpsTracker tracker_;
    GpsView view_;
    GpsdLinkPtr gpsd_;
    std::vector<GpsReport> reports_;
    std::vector<GpsEvent> events_;
    double started_ = steady_now();
    bool bell_ = false;
    bool taken_ = false;
};

}  // namespace

int run_gps(const std::string_view* args, int count, int in_fd, int out_fd, int err_fd) {
    GpsOptions options;
    std::string error;
    switch (parse_gps_options(args, count, options, error)) {
        case GpsArguments::run:
            break;
        case GpsArguments::help:
            write_output(out_fd, help_text(gps_command(), this_build()));
            return kExitDone;
        case GpsArguments::refused:
            return say_failure(err_fd, error, kExitUsage);
        case GpsArguments::misused:
            say_failure(err_fd, error, kExitUsage);
            write_message(err_fd, short_usage(gps_command()));
            return kExitUsage;
    }
    if (is_terminal(in_fd) && is_terminal(out_fd)) {
        if (TerminalLinkPtr link = open_terminal_link(in_fd, out_fd)) {
            GpsTerminal terminal(std::move(link), options);
            if (terminal.take_over()) {
                const int status = terminal.run();
                terminal.give_back();
                return status;
            }
        }
    }
    return run_in_pipe(options, out_fd, err_fd);
}

}  // namespace wwl
