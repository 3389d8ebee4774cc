// One place, as an option or the home station reads it, on arbitrary input:
// no crash, no undefined behaviour; a place read is on the globe, its text
// a part of the input, a locator's text a locator; a refusal quotes a part
// of the input and is told whole; and where the command line's query of
// one place reads it, it is the same place.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "cli/query.hpp"
#include "place/place.hpp"

namespace {

bool within(std::string_view part, std::string_view whole) {
    return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

bool same_place(const wwl::Place& a, const wwl::Place& b) {
    const wwl::GeodeticPoint a_point = wwl::place_point(a);
    const wwl::GeodeticPoint b_point = wwl::place_point(b);
    return a.is_locator == b.is_locator && a.text == b.text &&
           std::memcmp(&a_point, &b_point, sizeof a_point) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    wwl::Place place;
    wwl::Refusal refusal;
    const bool read = wwl::read_place(input, place, refusal);
    if (read) {
        const wwl::GeodeticPoint point = wwl::place_point(place);
        if (!(std::fabs(point.latitude_deg) <= 90) || !(std::fabs(point.longitude_deg) <= 180) ||
            place.text.empty() || !within(place.text, input))
            std::abort();
        wwl::MaidenheadCell cell;
        if (place.is_locator &&
            wwl::decode_maidenhead(place.text, cell) != wwl::MaidenheadFault::none)
            std::abort();
    } else {
        if ((refusal.text.data() != nullptr && !within(refusal.text, input)) ||
            refusal.message.empty() || wwl::place_refusal_text(input, refusal).empty())
            std::abort();
    }
    wwl::Query query;
    wwl::Refusal refused;
    if (wwl::parse_query_line(input, query, refused)) {
        const bool one_place = query.kind != wwl::QueryKind::distance;
        if (one_place != read || (read && !same_place(place, query.first)))
            std::abort();
    }
    return 0;
}
