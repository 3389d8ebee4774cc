// Conversions per second of the two computing chains, called directly on a
// program: the six locator characters of a typed position, and the centre of
// a typed locator. No screen, no input.
#include <benchmark/benchmark.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "console/scripted_backend.hpp"
#include "flow/program.hpp"
#include "to_coordinates/centre.hpp"
#include "to_coordinates/decode.hpp"
#include "to_locator/to_locator.hpp"

namespace wwl::bench {

namespace {

constexpr int kCases = 256;

struct TypedPosition {
    float lat_degrees, lat_minutes, lat_seconds;
    float lon_degrees, lon_minutes, lon_seconds;
};

// Spread over the globe, both hemispheres on each axis; the three numbers of
// an angle share its sign, as the entry accepts them.
std::vector<TypedPosition> positions() {
    std::vector<TypedPosition> all;
    for (int i = 0; i < kCases; ++i) {
        const float lat_sign = (i % 2 == 0) ? 1.0f : -1.0f;
        const float lon_sign = (i % 4 < 2) ? 1.0f : -1.0f;
        all.push_back({lat_sign * static_cast<float>((i * 7) % 90),
                       lat_sign * static_cast<float>((i * 13) % 60),
                       lat_sign * static_cast<float>((i * 17) % 60) + lat_sign * 0.5f,
                       lon_sign * static_cast<float>((i * 11) % 180),
                       lon_sign * static_cast<float>((i * 19) % 60),
                       lon_sign * static_cast<float>((i * 23) % 60)});
    }
    return all;
}

// Six-character locators over every field, in both cases, with the odd
// square or field alone.
std::vector<std::string> locators() {
    std::vector<std::string> all;
    for (int i = 0; i < kCases; ++i) {
        std::string l;
        l += static_cast<char>('A' + (i * 5) % 18);
        l += static_cast<char>('A' + (i * 7) % 18);
        l += static_cast<char>('0' + (i * 3) % 10);
        l += static_cast<char>('0' + (i * 9) % 10);
        l += static_cast<char>('A' + (i * 11) % 24);
        l += static_cast<char>('A' + (i * 13) % 24);
        if (i % 8 == 1)
            l.resize(4);
        if (i % 16 == 3)
            l.resize(2);
        if (i % 3 == 0)
            for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        all.push_back(l);
    }
    return all;
}

void BM_PositionToLocator(benchmark::State& state) {
    const std::vector<TypedPosition> cases = positions();
    ScriptedBackend backend;
    auto p = std::make_unique<Program>();
    p->console.backend = &backend;
    std::size_t next = 0;
    for (auto _ : state) {
        const TypedPosition& c = cases[next];
        next = (next + 1) % cases.size();
        ToLocatorState& t = p->to_locator;
        t.lat_degrees = c.lat_degrees;
        t.lat_minutes = c.lat_minutes;
        t.lat_seconds = c.lat_seconds;
        t.lon_degrees = c.lon_degrees;
        t.lon_minutes = c.lon_minutes;
        t.lon_seconds = c.lon_seconds;
        find_field_letters(*p);
        find_square_digits(*p);
        find_subsquare_letters(*p);
        benchmark::DoNotOptimize(t.lon_field_letter.data());
        benchmark::DoNotOptimize(t.lat_subsquare_letter.data());
        benchmark::DoNotOptimize(t.lon_square_value);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PositionToLocator);

void BM_LocatorToCentre(benchmark::State& state) {
    const std::vector<std::string> cases = locators();
    ScriptedBackend backend;
    auto p = std::make_unique<Program>();
    p->console.backend = &backend;
    ToCoordinatesState& s = p->to_coordinates;
    s.lookup_text = kPackedAlphabet;
    std::size_t next = 0;
    for (auto _ : state) {
        s.locator_text = cases[next];
        next = (next + 1) % cases.size();
        decode_locator(*p);
        compute_coordinates(*p);
        benchmark::DoNotOptimize(p->coordinates.longitude_deg);
        benchmark::DoNotOptimize(p->coordinates.latitude_deg);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LocatorToCentre);

}  // namespace

}  // namespace wwl::bench
