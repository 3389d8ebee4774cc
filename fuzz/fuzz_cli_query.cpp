// The command line's queries on arbitrary input: a batch line, and the same
// bytes cut at NULs into the program's arguments, read by every command's
// table too. No crash, no undefined behaviour; an accepted query has an
// answer that fits its buffer, a position's locator holds the position, and
// a locator's centre gives the locator back; what the tables read is an
// option of the table or a part of an argument, one at most for each.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "cli/answer.hpp"
#include "cli/command_line.hpp"
#include "cli/query.hpp"
#include "gps/gps_options.hpp"
#include "logs/log_command.hpp"
#include "options/options.hpp"

namespace {

void check_answer(const wwl::Query& query, const wwl::AnswerOptions& options) {
    static char buffer[wwl::kMaxAnswerBytes + 1];
    buffer[wwl::kMaxAnswerBytes] = '\x7f';
    wwl::TextBuffer out{buffer, buffer + wwl::kMaxAnswerBytes};
    wwl::Refusal refusal;
    if (!wwl::write_answer(query, options, out, refusal)) {
        // A distance in a build without the geodesic, or an option that
        // does not fit the query: nothing written.
        if (out.next != buffer || out.full)
            std::abort();
        return;
    }
    const char* const end = out.next;
    const auto size = static_cast<std::size_t>(end - buffer);
    if (out.full || size == 0 || size > wwl::kMaxAnswerBytes ||
        buffer[wwl::kMaxAnswerBytes] != '\x7f' || end[-1] != '\n')
        std::abort();
    if (options.format != wwl::AnswerFormat::text && (buffer[0] != '{' || end[-2] != '}'))
        std::abort();
    if (query.kind == wwl::QueryKind::position && options.format == wwl::AnswerFormat::text &&
        !options.bounds) {
        // The locator written holds the position.
        wwl::MaidenheadCell cell;
        if (wwl::decode_maidenhead(std::string_view(buffer, size - 1), cell) !=
            wwl::MaidenheadFault::none)
            std::abort();
    }
    if (query.kind == wwl::QueryKind::locator) {
        char back[wwl::kMaxMaidenheadLength];
        const int length = query.first.cell.length;
        if (!wwl::encode_maidenhead(wwl::place_point(query.first), length, back))
            std::abort();
        for (int i = 0; i < length; ++i)
            if ((back[i] | 0x20) != (query.first.text[static_cast<std::size_t>(i)] | 0x20))
                std::abort();
    }
}

bool within(std::string_view part, std::string_view whole) {
    return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

void check_reading(const wwl::Command& command, const std::string_view* args, int count) {
    wwl::ArgumentReader reader(command, args, count);
    wwl::Argument argument;
    int read = 0;
    while (reader.next(argument)) {
        if (++read > count)
            std::abort();
        if (argument.option != nullptr &&
            (argument.option < command.options.data() ||
             argument.option >= command.options.data() + command.options.size()))
            std::abort();
        bool found = argument.value.empty();
        for (int i = 0; i < count && !found; ++i) found = within(argument.value, args[i]);
        if (!found)
            std::abort();
    }
    if (reader.next(argument))
        std::abort();
}

bool same_place(const wwl::Place& a, const wwl::Place& b) {
    const wwl::GeodeticPoint a_point = wwl::place_point(a);
    const wwl::GeodeticPoint b_point = wwl::place_point(b);
    return a.is_locator == b.is_locator && a.text == b.text &&
           std::memcmp(&a_point, &b_point, sizeof a_point) == 0 &&
           (!a.is_locator || (a.cell.west == b.cell.west && a.cell.south == b.cell.south &&
                              a.cell.length == b.cell.length));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // The quick reader of the common lines answers as the full one does.
    wwl::Query quick;
    wwl::Query full;
    wwl::Refusal refused;
    if (wwl::parse_common_query_line(input, quick)) {
        if (!wwl::parse_any_query_line(input, full, refused) || quick.kind != full.kind ||
            !same_place(quick.first, full.first) ||
            (quick.kind == wwl::QueryKind::distance && !same_place(quick.second, full.second)))
            std::abort();
    }

    wwl::Query query;
    wwl::Refusal refusal;
    if (wwl::parse_query_line(input, query, refusal)) {
        for (const int precision : {2, 6, 12})
            for (const auto format :
                 {wwl::AnswerFormat::text, wwl::AnswerFormat::json, wwl::AnswerFormat::geojson})
                for (const bool more : {false, true}) {
                    wwl::AnswerOptions options;
                    options.format = format;
                    options.precision = precision;
                    options.cut_locators = more;
                    options.bounds = more;
                    options.contest = more;
                    check_answer(query, options);
                }
    } else {
        char message[wwl::kMaxRefusalBytes];
        wwl::TextBuffer out{message, message + sizeof message};
        wwl::write_refusal(refusal, 123456789, out);
        if (out.full || out.next <= message || out.next[-1] != '\n')
            std::abort();
    }

    // The same bytes as up to 8 arguments, answered into /dev/null; "-" reads
    // /dev/null too.
    static const int null_fd = open("/dev/null", O_RDWR);
    std::string_view args[8];
    int count = 0;
    std::size_t at = 0;
    while (count < 8 && at <= input.size()) {
        const std::size_t nul = input.find('\0', at);
        const std::size_t end = nul == std::string_view::npos ? input.size() : nul;
        args[count++] = input.substr(at, end - at);
        at = end + 1;
    }
    const int status =
        wwl::run_command_line(args, count, wwl::StandardStreams{null_fd, null_fd, null_fd});
    if (status != 0 && status != 1 && status != 2)
        std::abort();
    for (const wwl::Command* command : {&wwl::command_line_command(), &wwl::adif_command(),
                                        &wwl::edi_command(), &wwl::gps_command()})
        check_reading(*command, args, count);
    wwl::GpsOptions options;
    std::string error;
    if (wwl::parse_gps_options(args, count, options, error) == wwl::GpsArguments::run &&
        (options.host.empty() || options.port < 1 || options.port > 65535 ||
         (options.precision != 4 && options.precision != 6)))
        std::abort();
    return 0;
}
