/*
 * Picks list positions by redrawing until four differ; the random source is passed in, so the
 * result depends on the count and the draws alone.
 */
#include "menu/home/HomeGuestChoice.h"

#include "framework/Math.h"

#include <cstdint>
#include <limits>

namespace {

constexpr int32_t kOfferedGuests = 4;

}  // namespace

std::vector<int32_t> HomeGuestChoice::choose(int32_t count, const Draw& draw) {
    std::vector<int32_t> chosen;
    // This also takes a count of zero, so the modulus below is at least 4; with fewer values the
    // redrawing could never end.
    if (count <= kOfferedGuests - 1) {
        for (int32_t position = 0; position < count; ++position)
            chosen.push_back(position);
        return chosen;
    }
    const uint32_t modulus = static_cast<uint32_t>(count);
    auto next = [&draw, modulus] { return static_cast<int32_t>(draw() % modulus); };
    chosen.push_back(next());
    while (static_cast<int32_t>(chosen.size()) < kOfferedGuests) {
        int32_t candidate = next();
        for (size_t i = 0; i < chosen.size();) {
            if (chosen[i] == candidate) {
                candidate = next();
                // The new draw may equal a position already passed: with 5 and 2 chosen, candidate
                // 2 redrawn as 5 is caught only from the start.
                i = 0;
            } else {
                ++i;
            }
        }
        chosen.push_back(candidate);
    }
    return chosen;
}

uint32_t HomeGuestChoice::drawFromGameRandom() {
    const int32_t value = vlt::Math::getInstance().rand(0, std::numeric_limits<int32_t>::max());
    return static_cast<uint32_t>(value);
}
