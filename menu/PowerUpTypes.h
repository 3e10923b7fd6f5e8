#pragma once

#include <cstdint>

// The menu-campaign kinds that change the power-up previews; only the lowest running one of
// them counts. 0: none.
enum class PowerUpCampaignType : int32_t {
    None = 0,
    // The shown exp is doubled (and the level after it follows).
    DoubleExp = 1,
    // Changes no shown value.
    NoPreviewChange = 2,
    // The shown coin cost is halved, truncating.
    HalfCost = 3,
};

// The server's grade of a power-up ("success"); below Normal counts as Normal.
enum class PowerUpSuccess : int32_t { Normal = 1, Great = 2, Super = 3 };
