// Conversions per second of the grid core, single-threaded, with no screen,
// through the steps the dialog's screens call: every six-character locator
// checked, decoded to its centre and the centre, as the result screen shows
// it, typed back and encoded again; and random typed positions encoded. With hamlib at hand, its
// locator functions do the same work on the same values, side by side.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "grid/locator_to_centre.hpp"
#include "grid/position_to_locator.hpp"

#ifdef WWLOCATOR_BENCH_HAMLIB
#include <hamlib/rig.h>
#endif

namespace wwl::bench {

namespace {

constexpr std::int64_t kAllLocators = 18LL * 18 * 10 * 10 * 24 * 24;
constexpr std::size_t kRandomPositions = 10'000'000;

// Every six-character locator in turn, as an odometer: the last character
// runs fastest.
class LocatorOdometer {
  public:
    std::string_view text() const { return {chars_, 6}; }
    void next() {
        static constexpr char kLast[6] = {'R', 'R', '9', '9', 'X', 'X'};
        static constexpr char kFirst[6] = {'A', 'A', '0', '0', 'A', 'A'};
        for (int i = 5; i >= 0; --i) {
            if (chars_[i] != kLast[i]) {
                ++chars_[i];
                return;
            }
            chars_[i] = kFirst[i];
        }
    }

  private:
    char chars_[6] = {'A', 'A', '0', '0', 'A', 'A'};
};

// A part of the degrees, minutes and seconds shown, as it reads back when
// typed: a zero is typed as 0, without a sign (-0 + 0 is 0).
float as_typed(float part) {
    return part + 0.0f;
}

// The centre as the result screen shows it, typed back.
TypedPosition typed_back(const LocatorCentre& c) {
    const DmsParts lat = split_dms(c.latitude_deg);
    const DmsParts lon = split_dms(c.longitude_deg);
    return {as_typed(lat.degrees), as_typed(lat.minutes), as_typed(lat.seconds),
            as_typed(lon.degrees), as_typed(lon.minutes), as_typed(lon.seconds)};
}

// One pass of the coordinates conversion, as its entry screen runs it.
void encode(const TypedPosition& typed, LocatorCharacters& locator, SquareDigitScratch& scratch) {
    find_field_letters(typed, locator);
    find_square_digits(typed, locator, scratch);
    find_subsquare_letters(typed, locator);
}

bool came_back(const LocatorCharacters& l, std::string_view text) {
    return l.lon_field_letter[0] == text[0] && l.lat_field_letter[0] == text[1] &&
           l.lon_square_value == static_cast<float>(text[2] - '0') &&
           l.lat_square_value == static_cast<float>(text[3] - '0') &&
           l.lon_subsquare_letter[0] == text[4] && l.lat_subsquare_letter[0] == text[5];
}

void report_per_locator(benchmark::State& state, std::int64_t wrong) {
    state.SetItemsProcessed(state.iterations() * kAllLocators);
    state.counters["ns_per_item"] = benchmark::Counter(
        static_cast<double>(kAllLocators) * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["not_back"] = static_cast<double>(wrong);
}

// The 576 locators of one square: all checked and decoded, as the locator
// entry does, then each centre typed back and encoded again; how many did
// not come back.
std::int64_t round_trip_square(char (&text)[6], std::vector<LocatorCentre>& centres) {
    std::int64_t wrong = 0;
    DecodedLocator decoded;
    CentreTerms terms;
    for (int i = 0; i < 24 * 24; ++i) {
        text[4] = static_cast<char>('A' + i / 24);
        text[5] = static_cast<char>('A' + i % 24);
        const std::string_view locator(text, 6);
        wrong += check_locator(locator) == LocatorFault::none ? 0 : 1;
        decode_locator(locator, decoded);
        compute_coordinates(decoded, terms, centres[static_cast<std::size_t>(i)]);
    }
    LocatorCharacters back;
    SquareDigitScratch scratch;
    for (int i = 0; i < 24 * 24; ++i) {
        encode(typed_back(centres[static_cast<std::size_t>(i)]), back, scratch);
        text[4] = static_cast<char>('A' + i / 24);
        text[5] = static_cast<char>('A' + i % 24);
        wrong += came_back(back, {text, 6}) ? 0 : 1;
    }
    return wrong;
}

// Square by square, so that the decoding of one locator and the encoding of
// the next overlap as they would in a program converting a list.
void round_trip_all_locators(benchmark::State& state) {
    std::int64_t wrong = 0;
    std::vector<LocatorCentre> centres(24 * 24);
    for (auto _ : state) {
        wrong = 0;
        char text[6] = {};
        for (int field = 0; field < 18 * 18; ++field)
            for (int square = 0; square < 100; ++square) {
                text[0] = static_cast<char>('A' + field / 18);
                text[1] = static_cast<char>('A' + field % 18);
                text[2] = static_cast<char>('0' + square / 10);
                text[3] = static_cast<char>('0' + square % 10);
                wrong += round_trip_square(text, centres);
            }
        benchmark::DoNotOptimize(wrong);
    }
    report_per_locator(state, wrong);
}
BENCHMARK(round_trip_all_locators)->Unit(benchmark::kMillisecond);

// Positions as the entry accepts them: whole degrees and minutes, seconds
// with a fraction, the three numbers of an angle sharing its sign; over the
// whole globe.
const std::vector<TypedPosition>& random_positions() {
    static const std::vector<TypedPosition> positions = [] {
        std::mt19937 rng(20011001);
        std::uniform_int_distribution<int> lat_degrees(0, 89), lon_degrees(0, 179);
        std::uniform_int_distribution<int> minutes(0, 59), sign(0, 1);
        std::uniform_real_distribution<float> seconds(0, 59.99f);
        std::vector<TypedPosition> all(kRandomPositions);
        for (TypedPosition& p : all) {
            const float lat_sign = sign(rng) ? 1.0f : -1.0f;
            const float lon_sign = sign(rng) ? 1.0f : -1.0f;
            p = {lat_sign * static_cast<float>(lat_degrees(rng)),
                 lat_sign * static_cast<float>(minutes(rng)),
                 lat_sign * seconds(rng),
                 lon_sign * static_cast<float>(lon_degrees(rng)),
                 lon_sign * static_cast<float>(minutes(rng)),
                 lon_sign * seconds(rng)};
        }
        return all;
    }();
    return positions;
}

void report_per_position(benchmark::State& state) {
    const auto count = static_cast<std::int64_t>(kRandomPositions);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_item"] = benchmark::Counter(
        static_cast<double>(count) * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void encode_random_positions(benchmark::State& state) {
    const std::vector<TypedPosition>& positions = random_positions();
    for (auto _ : state) {
        LocatorCharacters locator;
        SquareDigitScratch scratch;
        unsigned checksum = 0;
        for (const TypedPosition& p : positions) {
            encode(p, locator, scratch);
            checksum += static_cast<unsigned char>(locator.lat_subsquare_letter[0]);
        }
        benchmark::DoNotOptimize(checksum);
    }
    report_per_position(state);
}
BENCHMARK(encode_random_positions)->Unit(benchmark::kMillisecond);

// One conversion at a time, as a screen asks for it: a typed locator checked,
// decoded and its centre worked out; a typed position through the three
// chains of tests. The values come from a list larger than the caches, in a
// random order.
constexpr std::size_t kOneByOne = 1 << 20;

void BM_DialogLocator(benchmark::State& state) {
    static const std::vector<std::string> locators = [] {
        std::mt19937 rng(6);
        std::vector<std::string> all(kOneByOne);
        for (std::string& l : all)
            l = {static_cast<char>('A' + rng() % 18), static_cast<char>('A' + rng() % 18),
                 static_cast<char>('0' + rng() % 10), static_cast<char>('0' + rng() % 10),
                 static_cast<char>('A' + rng() % 24), static_cast<char>('A' + rng() % 24)};
        return all;
    }();
    std::size_t i = 0;
    DecodedLocator decoded;
    CentreTerms terms;
    LocatorCentre centre;
    for (auto _ : state) {
        const std::string& locator = locators[i++ & (kOneByOne - 1)];
        if (check_locator(locator) == LocatorFault::none) {
            decode_locator(locator, decoded);
            compute_coordinates(decoded, terms, centre);
        }
        benchmark::DoNotOptimize(centre);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DialogLocator);

void BM_DialogPosition(benchmark::State& state) {
    const std::vector<TypedPosition>& positions = random_positions();
    std::size_t i = 0;
    LocatorCharacters locator;
    SquareDigitScratch scratch;
    for (auto _ : state) {
        encode(positions[i++ % positions.size()], locator, scratch);
        benchmark::DoNotOptimize(locator);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DialogPosition);

#ifdef WWLOCATOR_BENCH_HAMLIB

// The same round trip through hamlib: its centre in double precision,
// longitude positive East, and the three pairs of that centre.
void round_trip_all_locators_hamlib(benchmark::State& state) {
    rig_set_debug(RIG_DEBUG_NONE);  // at its best: no trace of every call
    std::int64_t wrong = 0;
    for (auto _ : state) {
        LocatorOdometer odometer;
        char text[7] = {};
        char back[12] = {};
        wrong = 0;
        for (std::int64_t i = 0; i < kAllLocators; ++i, odometer.next()) {
            const std::string_view locator = odometer.text();
            locator.copy(text, 6);
            double longitude = 0, latitude = 0;
            if (locator2longlat(&longitude, &latitude, text) != RIG_OK ||
                longlat2locator(longitude, latitude, back, 3) != RIG_OK) {
                ++wrong;
                continue;
            }
            wrong += std::string_view(back, 6) == locator ? 0 : 1;
        }
        benchmark::DoNotOptimize(wrong);
    }
    report_per_locator(state, wrong);
}
BENCHMARK(round_trip_all_locators_hamlib)->Unit(benchmark::kMillisecond);

// The same positions in hamlib's form: decimal degrees, longitude positive
// East, worked out before the timing.
void encode_random_positions_hamlib(benchmark::State& state) {
    rig_set_debug(RIG_DEBUG_NONE);
    struct Decimal {
        double longitude, latitude;
    };
    std::vector<Decimal> decimal;
    decimal.reserve(kRandomPositions);
    for (const TypedPosition& p : random_positions())
        decimal.push_back({-total_seconds(p.lon_degrees, p.lon_minutes, p.lon_seconds) / 3600,
                           total_seconds(p.lat_degrees, p.lat_minutes, p.lat_seconds) / 3600});
    for (auto _ : state) {
        char locator[12] = {};
        unsigned checksum = 0;
        for (const Decimal& d : decimal) {
            longlat2locator(d.longitude, d.latitude, locator, 3);
            checksum += static_cast<unsigned char>(locator[5]);
        }
        benchmark::DoNotOptimize(checksum);
    }
    report_per_position(state);
}
BENCHMARK(encode_random_positions_hamlib)->Unit(benchmark::kMillisecond);

#endif

}  // namespace

}  // namespace wwl::bench
