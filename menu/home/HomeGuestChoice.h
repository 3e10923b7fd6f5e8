#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Which guest helpers the helper list of the next quest offers: positions in the player's
// guest-helper list, handed to the menu scene by the home screen.
class HomeGuestChoice {
public:
    // One unsigned random draw.
    using Draw = std::function<uint32_t()>;

    // All of 0 .. count - 1 in order when count is at most 3; otherwise four different positions
    // in the order drawn, each draw taken modulo count. A candidate that equals one chosen
    // before is drawn again and compared from the first chosen position on.
    static std::vector<int32_t> choose(int32_t count, const Draw& draw);
    // The game's draw: the shared random source (vlt::Math), over the non-negative int32 range.
    static uint32_t drawFromGameRandom();
};
