#include "logs/adif_scan.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

#include "grid/geodesic.hpp"
#include "logs/adif.hpp"
#include "logs/log_texts.hpp"
#include "logs/log_words.hpp"
#include "process/message.hpp"
#include "text/decimal.hpp"
#include "text/message_text.hpp"

namespace wwl {

namespace {

// The log is read in pieces of at least this size, and of the size of what
// is held already when one record is larger, up to the longest record.
constexpr std::size_t kReadBytes = std::size_t{1} << 16;
// A DISTANCE that differs from the computed one by more is reported.
constexpr double kDistanceTolerance = 1.0;
// The length at which ADIF splits a locator: GRIDSQUARE holds its first 8
// characters, GRIDSQUARE_EXT (MY_GRIDSQUARE_EXT) the rest.
constexpr std::size_t kSplitLength = 8;

struct Edit {
    std::size_t begin = 0;  // the bytes [begin, end) are replaced by `text`
    std::size_t end = 0;
    std::string text;
};

struct RecordFields {
    const AdifField* call = nullptr;
    const AdifField* qso_date = nullptr;
    const AdifField* band = nullptr;
    const AdifField* grid = nullptr;
    const AdifField* grid_ext = nullptr;
    const AdifField* my_grid = nullptr;
    const AdifField* my_grid_ext = nullptr;
    const AdifField* distance = nullptr;
    const AdifField* ant_path = nullptr;
    const AdifField* lat = nullptr;
    const AdifField* lon = nullptr;
    const AdifField* my_lat = nullptr;
    const AdifField* my_lon = nullptr;
};

// A record too long to hold: what its finding names, kept while the rest
// of it is passed over.
struct LongRecord {
    bool has_call = false;
    std::string call;
    bool has_date = false;
    std::string date;
    AdifRest rest;
};

struct Locator {
    bool valid = false;
    MaidenheadCell cell;
};

struct ScanState {
    const AdifOptions& options;
    LogSink& out;
    LogSink& err;
    AdifTotals& totals;
    std::string_view bytes;  // the log as held now
    const AdifItem* item = nullptr;
    std::size_t item_begin = 0;
    RecordFields fields;
    std::vector<Edit> edits;
    std::vector<std::pair<std::uint64_t, std::size_t>> names;  // for the fields given twice
    std::vector<std::pair<std::size_t, std::size_t>> twice;
    bool bare_names = false;  // the log's end said to hold field names without brackets
};

// A distance as the log and the findings write it: "10864.6".
std::string km_text(double km) {
    char digits[kDecimalRoom];
    return std::string(digits, write_fixed(digits, km, 1));
}

std::string_view value_of(const ScanState& s, const AdifField* field) {
    return field == nullptr ? std::string_view{} : adif_value(s.bytes, *field);
}

std::string_view name_of(const ScanState& s, const AdifField& field) {
    return s.bytes.substr(field.name_begin, field.name_end - field.name_begin);
}

// A finding's line on the error sink: the head that names its record (none
// for the whole log), then the finding. Findings are rare: the code that
// writes them is cold, out of the way of a record's path.
[[gnu::cold]] void write_finding(ScanState& s, std::string_view head, std::string_view finding) {
    write_finding_line(s.err, head, finding);
    ++s.totals.findings;
}

// "record N, CALL C, QSO_DATE D: " of the record last counted, without the
// CALL or the QSO_DATE it does not have.
[[gnu::cold]] std::string record_head(const ScanState& s, const std::string_view* call,
                                      const std::string_view* date) {
    const std::string number = std::to_string(s.totals.records);
    if (call != nullptr && date != nullptr)
        return filled(log_text::kRecordCallDate, {number, shown(*call), shown(*date)});
    if (call != nullptr)
        return filled(log_text::kRecordCall, {number, shown(*call)});
    if (date != nullptr)
        return filled(log_text::kRecordDate, {number, shown(*date)});
    return filled(log_text::kRecord, {number});
}

// A finding about the record being read: `pattern` filled with `values`.
[[gnu::cold]] void report(ScanState& s, std::string_view pattern,
                          std::initializer_list<std::string_view> values) {
    const std::string_view call = value_of(s, s.fields.call);
    const std::string_view date = value_of(s, s.fields.qso_date);
    write_finding(s,
                  record_head(s, s.fields.call != nullptr ? &call : nullptr,
                              s.fields.qso_date != nullptr ? &date : nullptr),
                  filled(pattern, values));
}

void find_fields(ScanState& s) {
    s.fields = RecordFields{};
    struct Wanted {
        std::string_view name;
        const AdifField* RecordFields::*slot;
    };
    static constexpr Wanted kWanted[] = {
        {"CALL", &RecordFields::call},
        {"QSO_DATE", &RecordFields::qso_date},
        {"BAND", &RecordFields::band},
        {"GRIDSQUARE", &RecordFields::grid},
        {"GRIDSQUARE_EXT", &RecordFields::grid_ext},
        {"MY_GRIDSQUARE", &RecordFields::my_grid},
        {"MY_GRIDSQUARE_EXT", &RecordFields::my_grid_ext},
        {"DISTANCE", &RecordFields::distance},
        {"ANT_PATH", &RecordFields::ant_path},
        {"LAT", &RecordFields::lat},
        {"LON", &RecordFields::lon},
        {"MY_LAT", &RecordFields::my_lat},
        {"MY_LON", &RecordFields::my_lon},
    };
    for (const AdifField& field : s.item->fields)
        for (const Wanted& wanted : kWanted)
            if (s.fields.*wanted.slot == nullptr && adif_name_is(s.bytes, field, wanted.name)) {
                s.fields.*wanted.slot = &field;
                break;
            }
}

// A hash of a field's name in capitals (FNV-1a): fields of one name have
// the same key.
std::uint64_t name_key(std::string_view name) {
    std::uint64_t key = 14695981039346656037u;
    for (char c : name) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        key = (key ^ static_cast<unsigned char>(c)) * 1099511628211u;
    }
    return key;
}

// Each field whose name an earlier field of the record has, with the first
// of them: which value is meant is left open (a log's readers take either).
// The names of a few fields are compared each with each; those of more are
// sorted by their keys first, so that a record of many fields costs about
// their sorting.
bool report_fields_twice(ScanState& s) {
    constexpr std::size_t kFew = 32;
    const std::vector<AdifField>& fields = s.item->fields;
    const auto same_name = [&s, &fields](std::size_t a, std::size_t b) {
        const AdifField& x = fields[a];
        const AdifField& y = fields[b];
        return x.name_end - x.name_begin == y.name_end - y.name_begin &&
               ((s.bytes[x.name_begin] ^ s.bytes[y.name_begin]) & ~0x20) == 0 &&
               equal_in_any_case(name_of(s, x), name_of(s, y));
    };
    s.twice.clear();
    if (fields.size() <= kFew) {
        for (std::size_t later = 1; later < fields.size(); ++later)
            for (std::size_t first = 0; first < later; ++first)
                if (same_name(first, later)) {
                    s.twice.emplace_back(later, first);
                    break;
                }
    } else {
        s.names.clear();
        for (std::size_t i = 0; i < fields.size(); ++i)
            s.names.emplace_back(name_key(name_of(s, fields[i])), i);
        std::sort(s.names.begin(), s.names.end());
        for (std::size_t run = 0; run < s.names.size();) {
            std::size_t run_end = run + 1;
            while (run_end < s.names.size() && s.names[run_end].first == s.names[run].first)
                ++run_end;
            for (std::size_t later = run + 1; later < run_end; ++later)
                for (std::size_t first = run; first < later; ++first) {
                    const std::size_t a = s.names[first].second;
                    const std::size_t b = s.names[later].second;
                    if (same_name(a, b)) {
                        s.twice.emplace_back(b, a);
                        break;
                    }
                }
            run = run_end;
        }
    }
    std::sort(s.twice.begin(), s.twice.end());
    for (const auto& [later, first] : s.twice)
        report(s, log_text::kGivenTwice,
               {name_of(s, fields[first]), shown(adif_value(s.bytes, fields[first])),
                shown(adif_value(s.bytes, fields[later]))});
    return !s.twice.empty();
}

// GRIDSQUARE (or MY_GRIDSQUARE) with its _EXT: the cell, or a finding.
Locator read_locator(ScanState& s, const AdifField* grid, const AdifField* ext) {
    Locator locator;
    const std::string_view text = value_of(s, grid);
    const std::string_view extension = value_of(s, ext);
    if (!extension.empty() && text.size() != kSplitLength)
        report(s, log_text::kExtWithout, {name_of(s, *ext), shown(extension)});
    if (text.empty())
        return locator;
    char whole[2 * kMaxMaidenheadLength];
    std::string_view locator_text = text;
    if (!extension.empty() && text.size() == kSplitLength &&
        extension.size() <= sizeof whole - kSplitLength) {
        std::copy(text.begin(), text.end(), whole);
        std::copy(extension.begin(), extension.end(), whole + kSplitLength);
        locator_text = std::string_view(whole, kSplitLength + extension.size());
    } else if (!extension.empty() && text.size() == kSplitLength) {
        locator_text = std::string_view{};  // far too long: refused below
    }
    // The digital modes' reply, logged where the locator belongs.
    const bool reply = equal_in_any_case(text, "RR73");
    if (reply || locator_text.empty() ||
        decode_maidenhead(locator_text, locator.cell) != MaidenheadFault::none) {
        // A locator of 8 characters and its extension are named and shown
        // as one: GRIDSQUARE+GRIDSQUARE_EXT "IO91wm48xk".
        std::string name(name_of(s, *grid));
        std::string value = shown(text);
        if (!extension.empty() && text.size() == kSplitLength) {
            name += '+';
            name += name_of(s, *ext);
            value += shown(extension);
        }
        report(s, log_text::kNotALocator, {name, value});
        return locator;
    }
    locator.valid = true;
    return locator;
}

// LAT and LON (MY_LAT and MY_LON) of a record, more exact than the centre of
// its locator: the point, when both are there and read, and a finding when
// it lies outside the locator's cell.
bool read_position(ScanState& s, const AdifField* lat, const AdifField* lon, const Locator& locator,
                   GeodeticPoint& point) {
    GeodeticPoint read;
    if (lat == nullptr || lon == nullptr ||
        !read_adif_location(value_of(s, lat), true, read.latitude_deg) ||
        !read_adif_location(value_of(s, lon), false, read.longitude_deg))
        return false;
    MaidenheadCell cell;
    if (!cell_of_point(read, locator.cell.length, cell) || cell.west != locator.cell.west ||
        cell.south != locator.cell.south) {
        char text[kMaxMaidenheadLength + 1] = {};
        write_maidenhead(locator.cell, text);
        report(s, log_text::kOutsideCell,
               {name_of(s, *lat), shown(value_of(s, lat)), name_of(s, *lon),
                shown(value_of(s, lon)), text});
    }
    point = read;
    return true;
}

// The field's name as a new field next to it is written: in lower case when
// the log writes this one so.
std::string new_name(const ScanState& s, const AdifField& beside, std::string_view name) {
    const std::string_view old = name_of(s, beside);
    const bool lower =
        std::none_of(old.begin(), old.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) &&
        std::any_of(old.begin(), old.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    std::string text(name);
    if (lower)
        for (char& c : text)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
    return text;
}

void add_edit(ScanState& s, std::size_t begin, std::size_t end, std::string text) {
    s.edits.push_back(Edit{begin, end, std::move(text)});
}

// Where the tag after `field` starts, and the blanks between them (none
// when the text there is not all blanks): a field inserted there is
// followed by the same blanks.
std::size_t next_tag(const ScanState& s, const AdifField& field, std::string_view& blanks) {
    std::size_t next = s.item->end_tag_begin;
    for (std::size_t i = 0; i + 1 < s.item->fields.size(); ++i)
        if (&s.item->fields[i] == &field)
            next = s.item->fields[i + 1].tag_begin;
    blanks = s.bytes.substr(field.value_end, next - field.value_end);
    if (!std::all_of(blanks.begin(), blanks.end(),
                     [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }))
        blanks = {};
    return next;
}

std::string new_field(std::string_view name, std::string_view value, std::string_view blanks) {
    std::string text = "<";
    text += name;
    text += ':';
    append_number(text, static_cast<std::int64_t>(value.size()));
    text += '>';
    text += value;
    text += blanks;
    return text;
}

// A locator of 10 or 12 characters in `grid`: its first 8 stay, the rest
// goes into a new `ext_name` field right after it.
void split_locator(ScanState& s, const AdifField* grid, const AdifField* ext,
                   std::string_view ext_name) {
    const std::string_view text = value_of(s, grid);
    if (ext != nullptr || text.size() <= kSplitLength)
        return;
    add_edit(s, grid->length_begin, grid->length_end, "8");
    add_edit(s, grid->value_begin + kSplitLength, grid->value_end, {});
    std::string_view blanks;
    const std::size_t next = next_tag(s, *grid, blanks);
    add_edit(s, next, next,
             new_field(new_name(s, *grid, ext_name), text.substr(kSplitLength), blanks));
}

bool read_km(std::string_view text, double& km) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    return !text.empty() && read_double(text, km) == text.size() && std::isfinite(km);
}

// Not inlined, nor count_square: in the loop over the records they push its
// code out of the processor's instruction cache (BM_AdifScan, 5% slower).
[[gnu::noinline]] void fill_distance(ScanState& s, double km) {
    std::string value = km_text(km);
    const AdifField* old = s.fields.distance;
    if (old == nullptr) {
        const AdifItem& item = *s.item;
        const std::size_t after = item.fields.back().value_end;
        std::string_view blanks = s.bytes.substr(after, item.end_tag_begin - after);
        if (!std::all_of(blanks.begin(), blanks.end(),
                         [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }))
            blanks = {};
        add_edit(s, item.end_tag_begin, item.end_tag_begin,
                 new_field(new_name(s, *s.fields.grid, "DISTANCE"), value, blanks));
        return;
    }
    const std::string_view claimed = value_of(s, old);
    double claimed_km = 0;
    if (!claimed.empty() && read_km(claimed, claimed_km) &&
        std::fabs(claimed_km - km) <= kDistanceTolerance)
        return;
    if (!claimed.empty()) {
        report(s, log_text::kDisagrees, {shown(claimed), km_text(km)});
        if (!s.options.fix)
            return;
    }
    std::string length;
    append_number(length, static_cast<std::int64_t>(value.size()));
    add_edit(s, old->length_begin, old->length_end, std::move(length));
    add_edit(s, old->value_begin, old->value_end, std::move(value));
}

[[gnu::noinline]] void count_square(ScanState& s, std::string_view locator) {
    if (locator.size() < 4)
        return;
    const auto letter = [](char c) { return (c >= 'a' ? c - 'a' : c - 'A'); };
    const int square =
        ((letter(locator[0]) * 18 + letter(locator[1])) * 10 + (locator[2] - '0')) * 10 +
        (locator[3] - '0');
    std::string band(value_of(s, s.fields.band));
    for (char& c : band)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    auto& bands = s.totals.bands;
    auto it = std::find_if(bands.begin(), bands.end(),
                           [&band](const BandSquares& b) { return b.band == band; });
    if (it == bands.end()) {
        bands.push_back(BandSquares{});
        bands.back().band = band;
        it = bands.end() - 1;
    }
    if (!it->worked[static_cast<std::size_t>(square)]) {
        it->worked[static_cast<std::size_t>(square)] = true;
        ++it->count;
    }
}

void write_item(ScanState& s) {
    if (s.options.check)
        return;
    std::stable_sort(s.edits.begin(), s.edits.end(),
                     [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
    std::size_t at = s.item_begin;
    for (const Edit& edit : s.edits) {
        write_log(s.out, s.bytes.substr(at, edit.begin - at));
        write_log(s.out, edit.text);
        at = edit.end;
    }
    write_log(s.out, s.bytes.substr(at, s.item->end - at));
}

void check_record(ScanState& s) {
    ++s.totals.records;
    s.edits.clear();
    find_fields(s);
    if (s.options.grids != nullptr)
        s.options.grids->add_record(s.bytes, *s.item);
    if (report_fields_twice(s)) {
        write_item(s);
        return;
    }
    const Locator worked = read_locator(s, s.fields.grid, s.fields.grid_ext);
    Locator station = read_locator(s, s.fields.my_grid, s.fields.my_grid_ext);
    if (!station.valid && value_of(s, s.fields.my_grid).empty() && s.options.has_station) {
        station.valid = true;
        station.cell = s.options.station;
    }
    if (worked.valid) {
        ++s.totals.located;
        count_square(s, value_of(s, s.fields.grid));
        split_locator(s, s.fields.grid, s.fields.grid_ext, "GRIDSQUARE_EXT");
    }
    if (station.valid && s.fields.my_grid != nullptr)
        split_locator(s, s.fields.my_grid, s.fields.my_grid_ext, "MY_GRIDSQUARE_EXT");
    if (worked.valid && !station.valid && value_of(s, s.fields.my_grid).empty())
        ++s.totals.without_station;
    GeodeticPoint worked_at = maidenhead_centre(worked.cell);
    GeodeticPoint station_at = maidenhead_centre(station.cell);
    // The exact points when both sides have them.
    const bool worked_exact =
        worked.valid && read_position(s, s.fields.lat, s.fields.lon, worked, worked_at);
    const bool station_exact =
        station.valid && s.fields.my_grid != nullptr &&
        read_position(s, s.fields.my_lat, s.fields.my_lon, station, station_at);
    if (!worked_exact || !station_exact) {
        worked_at = maidenhead_centre(worked.cell);
        station_at = maidenhead_centre(station.cell);
    }
    GeodesicPath path;
    if (worked.valid && station.valid && solve_geodesic(station_at, worked_at, path)) {
        const std::string_view ant_path = value_of(s, s.fields.ant_path);
        const double km =
            (ant_path == "L" || ant_path == "l") ? path.long_path_km : path.distance_km;
        fill_distance(s, km);
        if (km > s.totals.longest_km) {
            s.totals.longest_km = km;
            s.totals.longest_call = value_of(s, s.fields.call);
        }
    }
    // A field whose LENGTH ends at no tag, counted in bytes or in
    // characters, is read to the end of its bytes; an edit after it moves
    // the bytes there, and the record read again could end that field
    // elsewhere. Such a record is written as it came, and reported.
    for (const AdifField& field : s.item->fields) {
        if (!field.end_unsure)
            continue;
        s.edits.clear();
        report(s, log_text::kUnsureEnd,
               {s.bytes.substr(field.tag_begin, field.value_begin - field.tag_begin)});
        break;
    }
    if (!s.edits.empty())
        ++s.totals.changed;
    write_item(s);
}

// Field names that stand in `text` without the brackets of a tag, as
// NAME:LENGTH (a letter, then letters, digits and '_'; after a blank or at
// the start): how many, and the first few into `first`.
[[gnu::cold]] std::int64_t count_bare_names(std::string_view text, std::string& first) {
    constexpr int kFirstFew = 3;
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::int64_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!letter(text[i]) || (i > 0 && text[i - 1] != ' ' && text[i - 1] != '\t' &&
                                 text[i - 1] != '\r' && text[i - 1] != '\n'))
            continue;
        std::size_t end = i;
        while (end < text.size() && (letter(text[end]) || digit(text[end]) || text[end] == '_'))
            ++end;
        std::size_t digits = end + 1;
        while (digits < text.size() && digit(text[digits])) ++digits;
        if (end == text.size() || text[end] != ':' || digits == end + 1)
            continue;
        if (count++ < kFirstFew) {
            if (!first.empty())
                first += ", ";
            first += shown(text.substr(i, digits - i));
        }
        i = digits;
    }
    return count;
}

// What follows the last <EOR>: a record cut short, or text.
void check_rest(ScanState& s) {
    s.edits.clear();
    // The text between the fields: what their data holds is no name.
    std::string text;
    std::size_t at = s.item_begin;
    for (const AdifField& field : s.item->fields) {
        text += s.bytes.substr(at, field.tag_begin - at);
        text += ' ';
        at = field.value_end;
    }
    text += s.bytes.substr(at, s.item->end - at);
    std::string first;
    const std::int64_t bare = count_bare_names(text, first);
    if (bare > 0 && (s.item->fields.empty() || !s.item->fields.back().overruns)) {
        // The whole log when it holds no tag: one finding says it.
        if (!s.item->fields.empty()) {
            ++s.totals.records;
            find_fields(s);
            report(s, log_text::kNoEorBareNames, {std::to_string(bare), first});
        } else {
            write_finding(s, {}, filled(log_text::kNoEorBareNames, {std::to_string(bare), first}));
            s.bare_names = true;
        }
    } else if (!s.item->fields.empty()) {
        ++s.totals.records;
        find_fields(s);
        const AdifField& last = s.item->fields.back();
        if (last.overruns)
            report(s, log_text::kOverrun,
                   {s.bytes.substr(last.tag_begin, last.value_begin - last.tag_begin)});
        else
            report(s, log_text::kNoEor, {});
    }
    write_item(s);
}

// A record that does not end within the longest: written as it came, up to
// where what is left of it is passed over.
void begin_long_record(ScanState& s, LongRecord& record) {
    find_fields(s);
    record.has_call = s.fields.call != nullptr;
    record.call = value_of(s, s.fields.call);
    record.has_date = s.fields.qso_date != nullptr;
    record.date = value_of(s, s.fields.qso_date);
    record.rest = s.item->rest;
    if (!s.options.check)
        write_log(s.out, s.bytes.substr(s.item_begin, record.rest.from - s.item_begin));
}

// Its end: its <EOR>, or the end of the log, as check_rest tells it.
void end_long_record(ScanState& s, const LongRecord& record, bool ended) {
    if (!ended && !record.rest.fields)
        return;  // text after the last record
    ++s.totals.records;
    const std::string_view call = record.call;
    const std::string_view date = record.date;
    const std::string head =
        record_head(s, record.has_call ? &call : nullptr, record.has_date ? &date : nullptr);
    if (ended && record.rest.too_many_fields)
        write_finding(s, head, filled(log_text::kMoreFields, {std::to_string(kAdifMostFields)}));
    else if (ended)
        write_finding(s, head,
                      filled(log_text::kLongerThan, {std::to_string(s.options.longest_record)}));
    else if (record.rest.overruns)
        write_finding(s, head, filled(log_text::kOverrun, {record.rest.tag}));
    else
        write_finding(s, head, log_text::kNoEor);
}

// Whether the log begins as XML does, as ADX, ADIF's XML form, begins.
bool begins_as_xml(std::string_view log) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (log.starts_with(kByteOrderMark))
        log.remove_prefix(kByteOrderMark.size());
    while (!log.empty() && (log.front() == ' ' || log.front() == '\t' || log.front() == '\r' ||
                            log.front() == '\n'))
        log.remove_prefix(1);
    return equal_in_any_case(log.substr(0, 5), "<?XML");
}

// Reads more of the log after the bytes held from `start`, which move to the
// front: until as many more are held (an item scanned again each time is
// scanned in linear time in all), or up to `most` in all. False at the end
// of the log.
bool read_more(LogSource& in, std::string& held, std::size_t& start, std::size_t most,
               AdifTotals& totals) {
    held.erase(0, start);
    start = 0;
    const std::size_t had = held.size();
    const std::size_t room = std::min(std::max(kReadBytes, had), most - had);
    // An item as long as a piece may grow to the most: room for that at
    // once, so that no larger copy of it is made on the way.
    if (had >= kReadBytes && held.capacity() < most)
        held.reserve(most);
    held.resize(had + room);
    std::size_t got = 0;
    bool more = true;
    while (got < room) {
        const std::size_t piece = read_log(in, held.data() + had + got, room - got);
        if (piece == 0) {
            more = false;
            totals.read_failed = in.error != 0;
            break;
        }
        got += piece;
        if (got >= had)
            break;
    }
    held.resize(had + got);
    return more;
}

}  // namespace

void run_adif_scan(LogSource& in, LogSink& out, LogSink& err, const AdifOptions& options,
                   AdifTotals& totals) {
    ScanState s{options, out, err, totals, {}, nullptr, 0, {}, {}, {}, {}, false};
    AdifItem item;
    s.item = &item;
    std::string held;
    std::size_t start = 0;
    bool at_end = false;
    bool first = true;
    bool xml = false;
    bool skipping = false;  // what is left of a long record
    LongRecord long_record;
    for (;;) {
        s.bytes = held;
        if (skipping) {
            std::size_t at = start;
            const AdifSkipEnd end = skip_adif_rest(s.bytes, at, at_end, long_record.rest);
            if (!options.check)
                write_log(out, s.bytes.substr(start, at - start));
            start = at;
            if (end == AdifSkipEnd::more) {
                at_end = !read_more(in, held, start, kReadBytes, totals);
                continue;
            }
            skipping = false;
            end_long_record(s, long_record, end == AdifSkipEnd::record);
            continue;
        }
        if (at_end && start == held.size())
            break;
        // A log that begins with text begins with a header, up to <EOH>.
        const AdifEndTag ends = !first                                 ? AdifEndTag::eor
                                : !held.empty() && held.front() == '<' ? AdifEndTag::eoh_or_eor
                                                                       : AdifEndTag::eoh;
        const AdifItemEnd end =
            scan_adif_item(s.bytes, start, at_end, ends, item, options.longest_record);
        if (end == AdifItemEnd::incomplete) {
            at_end = !read_more(in, held, start, options.longest_record, totals);
            continue;
        }
        if (first)
            xml = begins_as_xml(held);
        first = false;
        if (ends == AdifEndTag::eoh && end != AdifItemEnd::header)
            continue;  // no <EOH>, within the longest: no header, records from the start
        s.item_begin = start;
        if (end == AdifItemEnd::too_long) {
            begin_long_record(s, long_record);
            start = long_record.rest.from;
            skipping = true;
            continue;
        }
        if (end == AdifItemEnd::header) {
            s.edits.clear();
            write_item(s);
        } else if (end == AdifItemEnd::record) {
            check_record(s);
        } else {
            check_rest(s);
        }
        start = item.end;
    }
    if (totals.records == 0 && !totals.read_failed && !s.bare_names)
        write_finding(s, {}, xml ? log_text::kAdxLog : log_text::kNoRecord);
    if (totals.without_station > 0)
        write_finding(s, {},
                      filled(log_text::kNoStation, {std::to_string(totals.without_station)}));
    if (totals.located > 0 && !geodesic_available())
        write_finding(s, {}, log_text::kNoGeodesic);
    flush_log(out);
    flush_log(err);
}

void write_adif_summary(const AdifTotals& totals, LogSink& out) {
    std::string squares(totals.bands.empty() ? log_text::kSummaryNone : "");
    for (std::size_t i = 0; i < totals.bands.size(); ++i) {
        if (i > 0)
            squares += ", ";
        const BandSquares& band = totals.bands[i];
        const std::string name =
            band.band.empty() ? std::string(log_text::kSummaryNoBand) : shown(band.band);
        squares += filled(log_text::kBandSquares, {name, std::to_string(band.count)});
    }
    const std::string longest =
        totals.longest_km < 0 ? std::string(log_text::kSummaryNone)
                              : filled(log_text::kSummaryLongest,
                                       {km_text(totals.longest_km), shown(totals.longest_call)});
    write_log(out,
              filled(log_text::kAdifSummary, {std::to_string(totals.records),
                                              std::to_string(totals.located), squares, longest}));
    flush_log(out);
}

}  // namespace wwl
