#include "logs/adif_grids.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "grid/geodesic.hpp"
#include "text/decimal.hpp"

namespace wwl {

namespace {

// The VHF/UHF Century Club's table, as "The ARRL VUCC Award" (the League's
// rules of the award) gives it: "Grid squares required" for the first
// certificate, 100 on 50 MHz, 144 MHz and satellite, 50 on 222 and 432 MHz,
// 25 on 902 and 1296 MHz, 10 on 2.3 GHz and 5 on 3.4 GHz and every band
// above it; the increments of the endorsements, 25 on 50 MHz, 144 MHz and
// satellite, 10 on 222 and 432 MHz, 5 from 902 MHz up; and the rule of the
// locations, no two more than 200 km apart from 50 MHz to 1296 MHz and on
// satellite, one circle of 300 m on the microwave (SHF) bands.
constexpr double kVhfLocationsKm = 200;
constexpr double kMicrowaveLocationsKm = 0.3;
constexpr GridAward kAwards[] = {
    {"6m", "50 MHz", 100, 25, kVhfLocationsKm},
    {"2m", "144 MHz", 100, 25, kVhfLocationsKm},
    {"1.25m", "222 MHz", 50, 10, kVhfLocationsKm},
    {"70cm", "432 MHz", 50, 10, kVhfLocationsKm},
    {"33cm", "902 MHz", 25, 5, kVhfLocationsKm},
    {"23cm", "1296 MHz", 25, 5, kVhfLocationsKm},
    {"13cm", "2.3 GHz", 10, 5, kMicrowaveLocationsKm},
    {"9cm", "3.4 GHz", 5, 5, kMicrowaveLocationsKm},
    {"6cm", "5.7 GHz", 5, 5, kMicrowaveLocationsKm},
    {"3cm", "10 GHz", 5, 5, kMicrowaveLocationsKm},
    {"1.25cm", "24 GHz", 5, 5, kMicrowaveLocationsKm},
    {"6mm", "47 GHz", 5, 5, kMicrowaveLocationsKm},
    {"4mm", "75 GHz", 5, 5, kMicrowaveLocationsKm},
    {"2.5mm", "119 GHz", 5, 5, kMicrowaveLocationsKm},
    {"2mm", "142 GHz", 5, 5, kMicrowaveLocationsKm},
    {"1mm", "241 GHz", 5, 5, kMicrowaveLocationsKm},
    {"submm", "300 GHz and up", 5, 5, kMicrowaveLocationsKm},
    {kSatelliteBand, "Satellite", 100, 25, kVhfLocationsKm},
};

// The squares of the Fred Fish Memorial Award, from their list.
constexpr std::string_view kFfmaNames[] = {
#include "ffma_squares.inc"
};

constexpr int square_of_name(std::string_view name) {
    if (name.size() != 4 || name[0] < 'A' || name[0] > 'R' || name[1] < 'A' || name[1] > 'R' ||
        name[2] < '0' || name[2] > '9' || name[3] < '0' || name[3] > '9')
        return -1;
    return (((name[0] - 'A') * 18 + (name[1] - 'A')) * 10 + (name[2] - '0')) * 10 + (name[3] - '0');
}

// Each of the list's words a square in capitals, and none twice.
constexpr bool each_square_once(std::span<const std::string_view> names) {
    std::array<bool, kSquareCount> seen{};
    for (const std::string_view name : names) {
        const int square = square_of_name(name);
        if (square < 0 || seen[static_cast<std::size_t>(square)])
            return false;
        seen[static_cast<std::size_t>(square)] = true;
    }
    return true;
}
static_assert(std::size(kFfmaNames) == kFfmaSquareCount, "the FFMA's list holds 488 squares");
static_assert(each_square_once(kFfmaNames), "the FFMA's list holds each square once, in capitals");

// ADIF's bands (the Band enumeration of the ADIF specification), lowest
// first: their edges in MHz.
struct AdifBand {
    std::string_view band;
    double lower_mhz;
    double upper_mhz;
};
constexpr AdifBand kBands[] = {
    {"2190m", 0.1357, 0.1378}, {"630m", 0.472, 0.479},  {"560m", 0.501, 0.504},
    {"160m", 1.8, 2.0},        {"80m", 3.5, 4.0},       {"60m", 5.06, 5.45},
    {"40m", 7.0, 7.3},         {"30m", 10.1, 10.15},    {"20m", 14.0, 14.35},
    {"17m", 18.068, 18.168},   {"15m", 21.0, 21.45},    {"12m", 24.89, 24.99},
    {"10m", 28.0, 29.7},       {"8m", 40, 45},          {"6m", 50, 54},
    {"5m", 54.000001, 69.9},   {"4m", 70, 71},          {"2m", 144, 148},
    {"1.25m", 222, 225},       {"70cm", 420, 450},      {"33cm", 902, 928},
    {"23cm", 1240, 1300},      {"13cm", 2300, 2450},    {"9cm", 3300, 3500},
    {"6cm", 5650, 5925},       {"3cm", 10000, 10500},   {"1.25cm", 24000, 24250},
    {"6mm", 47000, 47200},     {"4mm", 75500, 81000},   {"2.5mm", 119980, 123000},
    {"2mm", 134000, 149000},   {"1mm", 241000, 250000}, {"submm", 300000, 7500000},
};

// Where a band goes in the order of the output: by frequency, satellite
// after the bands, then bands ADIF does not name, then no band.
double band_order(std::string_view band) {
    for (const AdifBand& b : kBands)
        if (b.band == band)
            return b.lower_mhz;
    if (band == kSatelliteBand)
        return 1e8;
    return band.empty() ? 1e10 : 1e9;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool is(std::string_view value, char letter) {
    value = adif_trimmed(value);
    return value.size() == 1 && lower(value[0]) == lower(letter);
}

void add_square(int square, int* squares, int& count) {
    if (square < 0 || count == 4)
        return;
    for (int i = 0; i < count; ++i)
        if (squares[i] == square)
            return;
    squares[count++] = square;
}

// GRIDSQUARE (MY_GRIDSQUARE): a locator, of which the first four characters
// are the square; the digital modes' reply RR73, logged there, is none.
int square_of_locator(std::string_view text, MaidenheadCell* cell) {
    text = adif_trimmed(text);
    MaidenheadCell decoded;
    if (text.size() < 4 || (text.size() == 4 && lower(text[0]) == 'r' && lower(text[1]) == 'r' &&
                            text[2] == '7' && text[3] == '3'))
        return -1;
    if (decode_maidenhead(text, decoded) != MaidenheadFault::none)
        return -1;
    if (cell != nullptr)
        *cell = decoded;
    return square_index(text);
}

// VUCC_GRIDS (MY_VUCC_GRIDS): squares separated by commas.
void add_vucc_grids(std::string_view text, int* squares, int& count) {
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view one = adif_trimmed(text.substr(0, comma));
        if (one.size() == 4)
            add_square(square_index(one), squares, count);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
}

// The band, in lower case and without blanks, into `band`.
void fold_band(std::string_view text, std::string& band) {
    text = adif_trimmed(text);
    band.assign(text);
    for (char& c : band) c = lower(c);
}

// A location's key: its microdegrees, the same place twice the same key.
std::uint64_t location_key(const GeodeticPoint& point) {
    const auto lat = static_cast<std::uint64_t>(std::llround((point.latitude_deg + 90) * 1e6));
    const auto lon = static_cast<std::uint64_t>(std::llround((point.longitude_deg + 180) * 1e6));
    return (lat << 32) | lon;
}

double distance_km(const GeodeticPoint& a, const GeodeticPoint& b) {
    if (is_same_point(a, b))
        return 0;
    GeodesicPath path;
    return solve_geodesic(a, b, path) ? path.distance_km : 0;
}

}  // namespace

int square_index(std::string_view text) {
    if (text.size() < 4)
        return -1;
    const char a = static_cast<char>(text[0] & ~0x20);
    const char b = static_cast<char>(text[1] & ~0x20);
    if (a < 'A' || a > 'R' || b < 'A' || b > 'R' || text[2] < '0' || text[2] > '9' ||
        text[3] < '0' || text[3] > '9')
        return -1;
    return (((a - 'A') * 18 + (b - 'A')) * 10 + (text[2] - '0')) * 10 + (text[3] - '0');
}

std::string square_name(int index) {
    std::string name(4, ' ');
    name[3] = static_cast<char>('0' + index % 10);
    name[2] = static_cast<char>('0' + index / 10 % 10);
    name[1] = static_cast<char>('A' + index / 100 % 18);
    name[0] = static_cast<char>('A' + index / 1800);
    return name;
}

CellBounds square_bounds(int index) {
    const double west = (index / 1800) * 20.0 - 180 + (index / 10 % 10) * 2.0;
    const double south = (index / 100 % 18) * 10.0 - 90 + (index % 10) * 1.0;
    return CellBounds{south, west, south + 1, west + 2};
}

const GridAward* grid_award(std::string_view band) {
    for (const GridAward& award : kAwards)
        if (award.band == band)
            return &award;
    return nullptr;
}

std::span<const GridAward> grid_awards() {
    return kAwards;
}

std::string_view adif_band_of_mhz(double mhz) {
    for (const AdifBand& b : kBands)
        if (mhz >= b.lower_mhz && mhz <= b.upper_mhz)
            return b.band;
    return {};
}

void read_grid_qso(std::string_view bytes, const AdifItem& record, const GridOptions& options,
                   GridQso& qso) {
    std::string_view band, freq, prop_mode, grid, vucc, my_grid, my_vucc, qsl, lotw, my_lat, my_lon;
    struct Wanted {
        std::string_view name;
        std::string_view* value;
    };
    const Wanted wanted[] = {
        {"GRIDSQUARE", &grid},    {"VUCC_GRIDS", &vucc},       {"BAND", &band},
        {"FREQ", &freq},          {"PROP_MODE", &prop_mode},   {"QSL_RCVD", &qsl},
        {"LOTW_QSL_RCVD", &lotw}, {"MY_GRIDSQUARE", &my_grid}, {"MY_VUCC_GRIDS", &my_vucc},
        {"MY_LAT", &my_lat},      {"MY_LON", &my_lon},
    };
    for (const AdifField& field : record.fields) {
        const std::size_t length = field.name_end - field.name_begin;
        for (const Wanted& w : wanted)
            if (w.name.size() == length && w.value->data() == nullptr &&
                adif_name_is(bytes, field, w.name)) {
                *w.value = adif_value(bytes, field);
                break;
            }
    }
    qso.square_count = 0;
    qso.own_square_count = 0;
    add_square(square_of_locator(grid, nullptr), qso.squares, qso.square_count);
    add_vucc_grids(vucc, qso.squares, qso.square_count);
    MaidenheadCell own;
    bool has_own = false;
    const int own_square = square_of_locator(my_grid, &own);
    if (own_square >= 0) {
        has_own = true;
    } else if (adif_trimmed(my_grid).empty() && options.has_station) {
        own = options.station;
        has_own = own.length >= 4;
    }
    if (has_own) {
        char text[kMaxMaidenheadLength + 1] = {};
        write_maidenhead(own, text);
        add_square(square_index(text), qso.own_squares, qso.own_square_count);
    }
    add_vucc_grids(my_vucc, qso.own_squares, qso.own_square_count);
    qso.has_location = false;
    GeodeticPoint point;
    if (read_adif_location(my_lat, true, point.latitude_deg) &&
        read_adif_location(my_lon, false, point.longitude_deg)) {
        qso.has_location = true;
        qso.location = point;
    } else if (has_own) {
        qso.has_location = true;
        qso.location = maidenhead_centre(own);
    }
    qso.confirmed = is(qsl, 'Y') || is(qsl, 'V') || is(lotw, 'Y');
    if (adif_trimmed(prop_mode).size() == 3 && lower(adif_trimmed(prop_mode)[0]) == 's' &&
        lower(adif_trimmed(prop_mode)[1]) == 'a' && lower(adif_trimmed(prop_mode)[2]) == 't') {
        qso.band.assign(kSatelliteBand);
        return;
    }
    fold_band(band, qso.band);
    double mhz = 0;
    if (qso.band.empty() && read_decimal(adif_trimmed(freq), mhz))
        qso.band.assign(adif_band_of_mhz(mhz));
}

std::int64_t GridBand::needed() const {
    if (award == nullptr)
        return 0;
    return confirmed >= award->squares ? 0 : award->squares - confirmed;
}

std::int64_t GridBand::next_step() const {
    if (award == nullptr)
        return 0;
    if (confirmed < award->squares)
        return award->squares;
    return award->squares + ((confirmed - award->squares) / award->step + 1) * award->step;
}

GridCounter::GridCounter(const GridOptions& options) : options_(options) {}

GridBand& GridCounter::band_of(std::string_view band) {
    auto& bands = totals_.bands;
    if (last_band_ < bands.size() && bands[last_band_].band == band)
        return bands[last_band_];
    for (std::size_t i = 0; i < bands.size(); ++i)
        if (bands[i].band == band) {
            last_band_ = i;
            return bands[i];
        }
    bands.emplace_back();
    bands.back().band = band;
    bands.back().award = grid_award(band);
    last_band_ = bands.size() - 1;
    return bands.back();
}

std::size_t GridCounter::location_of(const GeodeticPoint& point) {
    const std::uint64_t key = location_key(point);
    const auto [it, added] = location_index_.try_emplace(key, totals_.locations.size());
    if (added) {
        totals_.locations.push_back(point);
        within_.push_back(-1);
    }
    return it->second;
}

void GridCounter::add(const GridQso& qso) {
    ++totals_.records;
    if (!options_.band.empty() && qso.band != options_.band)
        return;
    if (qso.square_count == 0) {
        ++totals_.without_square;
        return;
    }
    if (options_.confirmed_only && !qso.confirmed)
        return;
    GridBand& band = band_of(qso.band);
    std::size_t location = 0;
    if (qso.has_location)
        location = location_of(qso.location);
    if (options_.has_from) {
        bool within = false;
        if (qso.has_location) {
            if (within_[location] < 0)
                within_[location] =
                    distance_km(options_.from, qso.location) <= options_.radius_km ? 1 : 0;
            within = within_[location] == 1;
        }
        if (!within) {
            ++band.left_out;
            ++totals_.left_out;
            return;
        }
    }
    ++band.qsos;
    if (qso.has_location) {
        if (band.at_location.size() <= location)
            band.at_location.resize(totals_.locations.size());
        if (!band.at_location[location]) {
            band.at_location[location] = true;
            ++band.locations;
        }
    }
    const SquareState mark = qso.confirmed ? SquareState::confirmed : SquareState::worked;
    for (int i = 0; i < qso.square_count; ++i) {
        const auto square = static_cast<std::size_t>(qso.squares[i]);
        ++band.square_qsos[square];
        SquareState& state = band.state[square];
        if (state == SquareState::none)
            ++band.worked;
        if (mark == SquareState::confirmed && state != SquareState::confirmed)
            ++band.confirmed;
        state = std::max(state, mark);
    }
    for (int i = 0; i < qso.own_square_count; ++i) {
        const auto square = static_cast<std::size_t>(qso.own_squares[i]);
        if (!band.own[square]) {
            band.own[square] = true;
            ++band.own_squares;
        }
    }
}

void GridCounter::add_record(std::string_view bytes, const AdifItem& record) {
    read_grid_qso(bytes, record, options_, qso_);
    add(qso_);
}

void GridCounter::finish() {
    for (GridBand& band : totals_.bands) {
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < band.at_location.size(); ++i)
            if (band.at_location[i])
                at.push_back(i);
        band.span_km = 0;
        for (std::size_t a = 0; a < at.size(); ++a)
            for (std::size_t b = a + 1; b < at.size(); ++b)
                band.span_km = std::max(
                    band.span_km, distance_km(totals_.locations[at[a]], totals_.locations[at[b]]));
    }
    std::stable_sort(totals_.bands.begin(), totals_.bands.end(),
                     [](const GridBand& a, const GridBand& b) {
                         const double x = band_order(a.band), y = band_order(b.band);
                         return x != y ? x < y : a.band < b.band;
                     });
    last_band_ = 0;
}

FfmaCounts ffma_counts(const GridTotals& totals) {
    const GridBand* band = nullptr;
    for (const GridBand& b : totals.bands)
        if (b.band == kFfmaBand)
            band = &b;
    FfmaCounts counts;
    counts.squares.reserve(std::size(kFfmaNames));
    for (const std::string_view name : kFfmaNames) {
        FfmaSquare square;
        square.square = square_of_name(name);
        const auto at = static_cast<std::size_t>(square.square);
        if (band != nullptr && band->state[at] != SquareState::none) {
            square.qsos = band->square_qsos[at];
            square.state = band->state[at] == SquareState::confirmed ? FfmaState::confirmed
                                                                     : FfmaState::worked;
            ++counts.worked;
            if (square.state == FfmaState::confirmed)
                ++counts.confirmed;
        }
        counts.squares.push_back(square);
    }
    std::sort(counts.squares.begin(), counts.squares.end(),
              [](const FfmaSquare& a, const FfmaSquare& b) { return a.square < b.square; });
    return counts;
}

bool ffma_wanted(const GridTotals& totals, const GridOptions& options) {
    if (options.band == kFfmaBand)
        return true;
    for (const GridBand& band : totals.bands)
        if (band.band == kFfmaBand)
            return true;
    return false;
}

void count_grids_in(std::string_view log, GridCounter& counter) {
    AdifItem item;
    std::size_t at = 0;
    bool first = true;
    while (at < log.size()) {
        // A log that begins with text begins with a header, up to <EOH>.
        const AdifEndTag ends = !first           ? AdifEndTag::eor
                                : log[at] == '<' ? AdifEndTag::eoh_or_eor
                                                 : AdifEndTag::eoh;
        const AdifItemEnd end = scan_adif_item(log, at, true, ends, item);
        first = false;
        if (ends == AdifEndTag::eoh && end != AdifItemEnd::header)
            continue;  // no header: records from the start
        if (end == AdifItemEnd::record) {
            counter.add_record(log, item);
        } else if (end == AdifItemEnd::too_long) {
            at = item.rest.from;
            if (skip_adif_rest(log, at, true, item.rest) != AdifSkipEnd::record)
                break;
            continue;
        } else if (end != AdifItemEnd::header) {
            break;  // what follows the last <EOR>
        }
        at = item.end;
    }
}

}  // namespace wwl
