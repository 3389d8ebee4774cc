#include "gps/gps_mode.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "gps/gps_options.hpp"
#include "gps/gps_screen.hpp"
#include "gps/gps_target.hpp"
#include "gps/gps_texts.hpp"
#include "gps/gpsd_json.hpp"
#include "gps/gpsd_link.hpp"
#include "gps/tracker.hpp"
#include "grid/geodesic.hpp"
#include "process/exit_status.hpp"
#include "process/fd_io.hpp"
#include "process/message.hpp"
#include "rotator/rotator.hpp"
#include "terminal/backend_choice.hpp"
#include "terminal/drawing_backend.hpp"
#include "text/message_text.hpp"

namespace wwl {

namespace {

constexpr double kRetrySeconds = 3;  // as the screen says
// The screen's clock (the fix's age) goes by whole seconds.
constexpr double kTickSeconds = 1;
constexpr std::string_view kNoGeodesic =
    "distance and bearing are not available: built without GeographicLib";
constexpr std::string_view kCrossingToTarget = "{} {} {}";

double steady_now() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

int milliseconds(double seconds) {
    return static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000));
}

std::string crossing_line(const GpsEvent& event) {
    return utc_text(event.time) + " " + event.from + " " + event.to;
}

int say_failure(int err_fd, const std::string& message, int status) {
    write_error_message(err_fd, {message});
    return status;
}

// Keeps the beam on the target: turns the rotator to the target's bearing
// from the fix when that is due (not from a stale fix, nor at the target
// itself). False, with why, when rotctld refuses or is gone.
bool follow_target(Rotctld& rotator, BeamTurn& beam, const GpsTracker& tracker,
                   const GpsTarget& target, double now, std::string& problem) {
    TargetPath path;
    if (!tracker.has_fix || tracker.stale ||
        !path_to_target(tracker.last_fix.position, target, path) || path.same_point ||
        !beam_turns(beam, path.bearing_deg, now))
        return true;
    double azimuth = 0;
    double elevation = 0;
    double sent = 0;
    if (!rotator.position(azimuth, elevation, problem) ||
        !rotator.point_to(path.bearing_deg, azimuth, elevation, sent, problem))
        return false;
    beam = BeamTurn{true, path.bearing_deg, now};
    return true;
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

// A crossing's line, with the target's distance and bearing from the fix
// that made it count when there is a target.
std::string crossing_line(const GpsEvent& event, const GpsTracker& tracker,
                          const std::optional<GpsTarget>& target) {
    TargetPath path;
    if (!target || !tracker.has_fix || !path_to_target(tracker.last_fix.position, *target, path))
        return crossing_line(event);
    return filled(kCrossingToTarget, {crossing_line(event), target->name, target_path_text(path)});
}

// The target's members of a position object; none without a target.
std::string target_members(const GpsTracker& tracker, const std::optional<GpsTarget>& target) {
    TargetPath path;
    if (!target)
        return {};
    if (!path_to_target(tracker.last_fix.position, *target, path))
        return target_json_members(*target, nullptr);
    return target_json_members(*target, &path);
}

std::string json_position(const GpsTracker& tracker, const TrackerSettings& settings,
                          const std::optional<GpsTarget>& target) {
    if (!tracker.has_fix) {
        if (!target)
            return "{\"event\":\"position\",\"fix\":\"none\",\"stale\":true}\n";
        return "{\"event\":\"position\",\"fix\":\"none\",\"stale\":true" +
               target_json_members(*target, nullptr) + "}\n";
    }
    const GpsReport& fix = tracker.last_fix;
    char locator[kMaxMaidenheadLength];
    encode_maidenhead(fix.position, settings.length, locator);
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "\"latitude\":%.6f,\"longitude\":%.6f",
                  fix.position.latitude_deg, fix.position.longitude_deg);
    const char* mode = tracker.mode >= kFix3d ? "3D" : tracker.mode >= kFix2d ? "2D" : "none";
    return "{\"event\":\"position\",\"time\":\"" + utc_text(fix.time) + "\",\"locator\":\"" +
           std::string(locator, static_cast<std::size_t>(settings.length)) + "\"," + numbers +
           ",\"fix\":\"" + mode + "\",\"stale\":" + (tracker.stale ? "true" : "false") +
           target_members(tracker, target) + "}\n";
}

int run_in_pipe(const GpsOptions& options, int out_fd, int err_fd) {
    const std::string address = gpsd_address(options);
    std::string why;
    GpsdLinkPtr link = connect_gpsd(options.host, options.port, why);
    if (!link)
        return say_failure(err_fd, filled(gps_text::kCannotReach, {address, why}), kExitFailed);
    std::unique_ptr<Rotctld> rotator;
    BeamTurn beam;
    if (options.rotate) {
        rotator = std::make_unique<Rotctld>(options.rotator);
        if (!rotator->open(why))
            return say_failure(err_fd, why, kExitFailed);
    }
    const TrackerSettings settings = tracker_settings(options);
    GpsTracker tracker;
    std::vector<GpsReport> reports;
    std::vector<GpsEvent> events;
    double next_report = steady_now() + options.every;
    for (;;) {
        double wait = kTickSeconds;
        if (options.every > 0)
            wait = std::min(wait, next_report - steady_now());
        if (wait_for_gpsd(*link, milliseconds(wait)) && !read_gpsd(*link, reports, why))
            return say_failure(err_fd, filled(gps_text::kLost, {address, why}), kExitFailed);
        const double now = steady_now();
        for (const GpsReport& report : reports) take_report(tracker, settings, report, now, events);
        reports.clear();
        take_time(tracker, settings, now, events);
        if (rotator && !follow_target(*rotator, beam, tracker, *options.target, now, why))
            return say_failure(err_fd, why, kExitFailed);
        std::string out;
        for (const GpsEvent& event : events) {
            if (options.json)
                out += json_event(event);
            else if (event.kind == GpsEventKind::crossing)
                out += crossing_line(event, tracker, options.target) + "\n";
        }
        events.clear();
        // A fix's time is told once the run's clock is known.
        if (options.every > 0 && now >= next_report &&
            (tracker.clock != GpsClock::unknown || !tracker.has_fix)) {
            out += json_position(tracker, settings, options.target);
            next_report = std::max(next_report + options.every, now);
        }
        write_output(out_fd, out);  // every byte, or the run ends as the command line's does
    }
}

// ---- On a terminal: the screen, on the terminal layer's loop -----------------------

class GpsScreenLoop {
  public:
    GpsScreenLoop(DrawingBackend& terminal, const GpsOptions& options)
        : terminal_(terminal), options_(options), settings_(tracker_settings(options)) {
        view_.address = gpsd_address(options);
        view_.tracker = &tracker_;
        if (options_.target)
            view_.target = &*options_.target;
    }

    // The exit status once a key has ended the run, the terminal given back.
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
            turn_beam();
            draw_gps_screen(view_, screen_);
            double wait = kTickSeconds - std::fmod(view_.now - started_, kTickSeconds);
            if (!gpsd_)
                wait = std::min(wait, next_retry - view_.now);
            const DrawingBackend::Event event = terminal_.next_event(
                screen_, std::chrono::milliseconds(milliseconds(wait)),
                gpsd_ ? gpsd_descriptor(*gpsd_) : DrawingBackend::kNoDescriptor);
            if (event.kind == DrawingBackend::Event::Kind::ready && gpsd_)
                read_reports(next_retry);
            if (event.kind == DrawingBackend::Event::Kind::key) {
                if (const int status = status_after(event.key); status >= 0) {
                    terminal_.finish(screen_);
                    return status;
                }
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
            view_.link_problem = filled(gps_text::kCannotReach, {view_.address, why});
        }
    }

    void read_reports(double& next_retry) {
        std::string why;
        if (!read_gpsd(*gpsd_, reports_, why)) {
            gpsd_.reset();
            view_.linked = false;
            view_.link_problem = filled(gps_text::kLost, {view_.address, why});
            next_retry = steady_now() + kRetrySeconds;
        }
        const double now = steady_now();
        for (const GpsReport& report : reports_)
            take_report(tracker_, settings_, report, now, events_);
        reports_.clear();
    }

    // A rotator that fails is let go, and the screen says why.
    void turn_beam() {
        if (!options_.rotate || !view_.rotator_problem.empty())
            return;
        if (!rotator_) {
            rotator_ = std::make_unique<Rotctld>(options_.rotator);
            if (!rotator_->open(view_.rotator_problem))
                return;
        }
        follow_target(*rotator_, beam_, tracker_, *options_.target, view_.now,
                      view_.rotator_problem);
    }

    void take_events() {
        for (const GpsEvent& event : events_) {
            if (event.kind != GpsEventKind::crossing)
                continue;
            terminal_.beep();
            add_crossing(view_, crossing_line(event));
        }
        events_.clear();
    }

    // The exit status when `k` ends the run (q, Ctrl+C, the input's end),
    // else -1.
    static int status_after(const Key& k) {
        if (k == key(KeyCode::break_request))
            return kExitBreak;
        if (k == character_key('q') || k == character_key('Q') || k == key(KeyCode::end_of_input))
            return kExitDone;
        return -1;
    }

    DrawingBackend& terminal_;
    GpsOptions options_;
    TrackerSettings settings_;
    Screen screen_;
    GpsTracker tracker_;
    GpsView view_;
    GpsdLinkPtr gpsd_;
    std::unique_ptr<Rotctld> rotator_;
    BeamTurn beam_;
    std::vector<GpsReport> reports_;
    std::vector<GpsEvent> events_;
    double started_ = steady_now();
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
    if (options.target && !geodesic_available())
        return say_failure(err_fd, std::string(kNoGeodesic), kExitUsage);
    // The screen where the dialog would have its own; lines otherwise.
    if (std::unique_ptr<DrawingBackend> terminal = make_drawing_backend(in_fd, out_fd))
        return GpsScreenLoop(*terminal, options).run();
    return run_in_pipe(options, out_fd, err_fd);
}

}  // namespace wwl
