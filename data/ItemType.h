#pragma once

#include <cstdint>

// The kind of a reward, numbered as the exchange payment table numbers it.
enum class ItemType : int32_t {
    // A character; the item ID is its chara ID.
    Chara = 1,
    Gem = 2,
    Coin = 3,
};
