#pragma once

#include <cstdint>
#include <vector>

class CharaData;

// What the sale shows before the request: the coins the chosen characters fetch, and whether
// some of them are rare or levelled, which asks the player twice more. The same two warnings
// guard the power-up's materials.
class SalePreview {
public:
    // Rarity above 3: the rarity warning is about it.
    static bool isRare(const CharaData& chara);
    // Level above 1: the level warning is about it.
    static bool isLevelled(const CharaData& chara);

    // Σ base price × level over the records; null records count nothing.
    static int32_t price(const std::vector<const CharaData*>& charas);
    static bool hasRare(const std::vector<const CharaData*>& charas);
    static bool hasLevelled(const std::vector<const CharaData*>& charas);
};
