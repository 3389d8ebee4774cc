#include "logs/grids_command.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "logs/grids_texts.hpp"
#include "logs/log_io.hpp"
#include "logs/log_words.hpp"
#include "place/place.hpp"
#include "process/exit_status.hpp"
#include "process/message.hpp"
#include "process/streams.hpp"
#include "text/decimal.hpp"
#include "text/message_text.hpp"

namespace wwl {

namespace {

std::string fixed(double value, int decimals) {
    char digits[kDecimalRoom];
    return std::string(digits, write_fixed(digits, value, decimals));
}

std::string shortest(double value) {
    char digits[kDecimalRoom];
    return std::string(digits, write_shortest(digits, value));
}

std::string number(std::int64_t value) {
    std::string text;
    append_number(text, value);
    return text;
}

// How far apart a band's locations are: in km, to the metre on the bands
// whose award asks for one circle of 300 m.
int apart_decimals(const GridBand& band) {
    return band.award != nullptr && band.award->locations_km < 1 ? 3 : 1;
}

bool too_far_apart(const GridBand& band) {
    return band.award != nullptr && band.locations > 1 && band.span_km > band.award->locations_km;
}

std::string band_name(const GridBand& band) {
    return band.band.empty() ? std::string(grids_text::kNoBand) : shown(band.band);
}

const char* state_name(SquareState state) {
    return state == SquareState::confirmed ? "confirmed" : "worked";
}

const char* ffma_state_name(FfmaState state) {
    return state == FfmaState::confirmed ? "confirmed"
           : state == FfmaState::worked  ? "worked"
                                         : "needed";
}

// The award's squares in `state`, by their names.
std::vector<int> ffma_in(const FfmaCounts& ffma, FfmaState state) {
    std::vector<int> squares;
    for (const FfmaSquare& square : ffma.squares)
        if (square.state == state)
            squares.push_back(square.square);
    return squares;
}

// A list of squares under its head: indented, as many to a line as the
// columns take.
void put_square_lines(std::string& text, const std::vector<int>& squares) {
    std::string line;
    for (const int square : squares) {
        const std::string name = square_name(square);
        if (!line.empty() && line.size() + 1 + name.size() > grids_text::kFfmaColumns) {
            text += line + "\n";
            line.clear();
        }
        line += line.empty() ? grids_text::kFfmaIndent : std::string_view(" ");
        line += name;
    }
    if (!line.empty())
        text += line + "\n";
}

void put_ffma_text(std::string& text, const GridTotals& totals) {
    const FfmaCounts ffma = ffma_counts(totals);
    const std::vector<int> to_confirm = ffma_in(ffma, FfmaState::worked);
    const std::vector<int> to_work = ffma_in(ffma, FfmaState::needed);
    text += "\n";
    text += filled(grids_text::kFfmaHead,
                   {shown(kFfmaBand), number(kFfmaSquareCount), number(ffma.worked),
                    number(ffma.confirmed), number(ffma.needed())});
    text +=
        filled(grids_text::kFfmaToConfirm, {number(static_cast<std::int64_t>(to_confirm.size()))});
    put_square_lines(text, to_confirm);
    text += filled(grids_text::kFfmaToWork, {number(static_cast<std::int64_t>(to_work.size()))});
    put_square_lines(text, to_work);
}

void put_square_names(std::string& j, const std::vector<int>& squares) {
    j += "[";
    for (std::size_t i = 0; i < squares.size(); ++i) {
        j += i > 0 ? ",\"" : "\"";
        j += square_name(squares[i]) + "\"";
    }
    j += "]";
}

void put_ffma_json(std::string& j, const GridTotals& totals) {
    const FfmaCounts ffma = ffma_counts(totals);
    j += "{\"band\":";
    put_json(j, kFfmaBand);
    j += ",\"squares\":" + number(kFfmaSquareCount) + ",\"worked\":" + number(ffma.worked) +
         ",\"confirmed\":" + number(ffma.confirmed) + ",\"needed\":" + number(ffma.needed()) +
         ",\"to_confirm\":";
    put_square_names(j, ffma_in(ffma, FfmaState::worked));
    j += ",\"to_work\":";
    put_square_names(j, ffma_in(ffma, FfmaState::needed));
    j += "}";
}

// A square as a GeoJSON Feature: its polygon, band, QSOs and state.
void put_square_feature(std::string& j, int square, std::string_view band, std::int64_t qsos,
                        std::string_view state) {
    const CellBounds c = square_bounds(square);
    const std::string w = shortest(c.west_deg), e = shortest(c.east_deg), s = shortest(c.south_deg),
                      n = shortest(c.north_deg);
    j += "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Polygon\",\"coordinates\":[[[" + w + "," +
         s + "],[" + e + "," + s + "],[" + e + "," + n + "],[" + w + "," + n + "],[" + w + "," + s +
         "]]]},\"properties\":{\"square\":\"" + square_name(square) + "\",\"band\":";
    put_json(j, band);
    j += ",\"qsos\":" + number(qsos) + ",\"state\":";
    put_json(j, state);
    j += "}}";
}

}  // namespace

bool take_grids_option(const Argument& argument, GridsRequest& request) {
    const std::string_view name = argument.option->name;
    if (name == "--grids") {
        request.grids = true;
        return true;
    }
    if (name == "--band")
        request.band = argument.value;
    else if (name == "--confirmed")
        request.confirmed = true;
    else if (name == "--from")
        request.from = argument.value;
    else if (name == "--radius")
        request.radius = argument.value;
    else if (name == "--json")
        request.json = true;
    else if (name == "--geojson")
        request.geojson = true;
    else if (name == "--svg") {
        request.svg = true;
        request.svg_path = argument.value;
    } else
        return false;
    if (request.given.empty())
        request.given = name;
    return true;
}

std::string read_grids_request(const GridsRequest& request, const AdifOptions& scan,
                               GridOptions& options) {
    if (!request.grids)
        return filled(grids_text::kGridsOnly, {request.given});
    if (scan.check || scan.fix)
        return std::string(grids_text::kNotWithCheckOrFix);
    if (int{request.json} + int{request.geojson} + int{request.svg} > 1)
        return std::string(grids_text::kOneOutput);
    if (!request.radius.empty() && request.from.empty())
        return std::string(grids_text::kRadiusOnly);
    options.band.assign(adif_trimmed(request.band));
    for (char& c : options.band)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    options.confirmed_only = request.confirmed;
    options.has_station = scan.has_station;
    options.station = scan.station;
    if (!request.from.empty()) {
        Place from;
        Refusal refusal;
        if (!read_place(request.from, from, refusal))
            return filled(grids_text::kBadFrom, {place_refusal_text(request.from, refusal)});
        options.has_from = true;
        options.from = place_point(from);
        options.from_locator = from.is_locator;
    }
    if (!request.radius.empty() &&
        (!read_decimal(request.radius, options.radius_km) || !std::isfinite(options.radius_km)))
        return filled(grids_text::kBadRadius, {shown(request.radius)});
    return {};
}

std::string grids_table(const GridTotals& totals, const GridOptions& options,
                        std::string_view from) {
    std::string text;
    if (totals.bands.empty()) {
        text += grids_text::kNoSquares;
    } else {
        std::vector<std::vector<std::string>> rows;
        rows.emplace_back(std::begin(grids_text::kHeads), std::end(grids_text::kHeads));
        const std::string none(grids_text::kNone);
        for (const GridBand& band : totals.bands) {
            const bool award = band.award != nullptr;
            std::string apart = none;
            if (band.locations > 1) {
                const std::string km = fixed(band.span_km, apart_decimals(band));
                apart = too_far_apart(band) ? filled(grids_text::kTooFarApart,
                                                     {km, shortest(band.award->locations_km)})
                                            : filled(grids_text::kApart, {km});
            }
            rows.push_back(
                {band_name(band), number(band.qsos), number(band.worked), number(band.confirmed),
                 award ? number(band.award->squares) : none, award ? number(band.needed()) : none,
                 award ? number(band.next_step()) : none, number(band.locations), apart});
        }
        text += aligned(rows, {false, true, true, true, true, true, true, true, false});
    }
    text += filled(grids_text::kRecords, {number(totals.records), number(totals.without_square)});
    if (options.has_from)
        text += filled(grids_text::kLeftOut,
                       {number(totals.left_out), shortest(options.radius_km), shown(from)});
    if (ffma_wanted(totals, options))
        put_ffma_text(text, totals);
    return text;
}

std::string grids_json(const GridTotals& totals, const GridOptions& options,
                       std::string_view from) {
    std::string j = "{\"records\":" + number(totals.records) +
                    ",\"without_square\":" + number(totals.without_square) +
                    ",\"left_out\":" + number(totals.left_out) +
                    ",\"confirmed_only\":" + (options.confirmed_only ? "true" : "false") +
                    ",\"from\":";
    if (options.has_from && options.from_locator) {
        j += "{\"locator\":";
        put_json(j, from);
        j += ",\"radius_km\":" + shortest(options.radius_km) + "}";
    } else if (options.has_from) {
        j += "{\"latitude\":" + shortest(options.from.latitude_deg) +
             ",\"longitude\":" + shortest(options.from.longitude_deg) +
             ",\"radius_km\":" + shortest(options.radius_km) + "}";
    } else {
        j += "null";
    }
    j += ",\"bands\":[";
    for (std::size_t b = 0; b < totals.bands.size(); ++b) {
        const GridBand& band = totals.bands[b];
        j += b > 0 ? ",{\"band\":" : "{\"band\":";
        put_json(j, band.band);
        j += ",\"award\":";
        if (band.award != nullptr) {
            j += "{\"name\":";
            put_json(j, band.award->name);
            j += ",\"squares\":" + number(band.award->squares) +
                 ",\"step\":" + number(band.award->step) +
                 ",\"locations_km\":" + shortest(band.award->locations_km) + "}";
        } else {
            j += "null";
        }
        j += ",\"qsos\":" + number(band.qsos) + ",\"left_out\":" + number(band.left_out) +
             ",\"worked\":" + number(band.worked) + ",\"confirmed\":" + number(band.confirmed);
        if (band.award != nullptr)
            j += ",\"needed\":" + number(band.needed()) + ",\"next\":" + number(band.next_step());
        else
            j += ",\"needed\":null,\"next\":null";
        j += ",\"locations\":" + number(band.locations) +
             ",\"apart_km\":" + fixed(band.span_km, 3) + ",\"within_award\":";
        j += band.award == nullptr ? "null" : too_far_apart(band) ? "false" : "true";
        j += ",\"own_squares\":[";
        bool first = true;
        for (int i = 0; i < kSquareCount; ++i)
            if (band.own[static_cast<std::size_t>(i)]) {
                j += first ? "\"" : ",\"";
                j += square_name(i) + "\"";
                first = false;
            }
        j += "],\"squares\":[";
        first = true;
        for (int i = 0; i < kSquareCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (band.state[at] == SquareState::none)
                continue;
            j += first ? "{\"square\":\"" : ",{\"square\":\"";
            j += square_name(i) + "\",\"qsos\":" + number(band.square_qsos[at]) + ",\"state\":\"" +
                 state_name(band.state[at]) + "\"}";
            first = false;
        }
        j += "]}";
    }
    j += "],\"ffma\":";
    if (ffma_wanted(totals, options))
        put_ffma_json(j, totals);
    else
        j += "null";
    j += "}\n";
    return j;
}

std::string grids_geojson(const GridTotals& totals, const GridOptions& options) {
    std::string j = "{\"type\":\"FeatureCollection\",\"features\":[";
    bool first = true;
    for (const GridBand& band : totals.bands)
        for (int i = 0; i < kSquareCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (band.state[at] == SquareState::none)
                continue;
            j += first ? "\n" : ",\n";
            first = false;
            put_square_feature(j, i, band.band, band.square_qsos[at], state_name(band.state[at]));
        }
    if (ffma_wanted(totals, options))
        for (const FfmaSquare& square : ffma_counts(totals).squares) {
            if (square.state != FfmaState::needed)
                continue;
            j += first ? "\n" : ",\n";
            first = false;
            put_square_feature(j, square.square, kFfmaBand, 0, ffma_state_name(square.state));
        }
    j += "\n]}\n";
    return j;
}

// The map's squares; on the map of 6 m (--band 6m), the FFMA's squares
// still to work as needed. A map of every band shows what was worked.
std::vector<MapSquare> grids_map(const GridTotals& totals, const GridOptions& options) {
    std::vector<int> needed;
    if (!options.band.empty() && ffma_wanted(totals, options))
        for (const FfmaSquare& square : ffma_counts(totals).squares)
            if (square.state == FfmaState::needed)
                needed.push_back(square.square);
    return map_squares(totals, needed);
}

int write_grids(const GridTotals& totals, const GridOptions& options, const GridsRequest& request,
                const StandardStreams& streams, int status) {
    const bool map_out = request.svg && request.svg_path == "-";
    std::string map;
    if (request.svg)
        map =
            grids_svg(grids_map(totals, options), options.band.empty() ? "" : shown(options.band));
    LogSink out{streams.out, nullptr, false, {}};
    write_log(out, map_out           ? map
                   : request.json    ? grids_json(totals, options, request.from)
                   : request.geojson ? grids_geojson(totals, options)
                                     : grids_table(totals, options, request.from));
    flush_log(out);
    int error = 0;
    if (request.svg && !map_out && !replace_file(request.svg_path, map, error)) {
        write_error_message(streams.err,
                            {filled(grids_text::kCannotWriteMap,
                                    {shown_whole(request.svg_path), error_text(error)})});
        return kExitFailed;
    }
    return status;
}

}  // namespace wwl
