/*
 * Sums the coin value of a list of characters and scans it for rare or levelled ones; nothing is
 * kept between calls, and the list checks run the single-character tests on non-null records until
 * one passes.
 */
#include "menu/growth/SalePreview.h"

#include "data/CharaData.h"

#include <algorithm>

bool SalePreview::isRare(const CharaData& chara) {
    return chara.getRarity() > 3;
}

bool SalePreview::isLevelled(const CharaData& chara) {
    return chara.getLv() > 1;
}

int32_t SalePreview::price(const std::vector<const CharaData*>& charas) {
    // Base price 100 at level 3 plus 50 at level 1 gives 350; an empty list gives 0.
    int32_t total = 0;
    for (const CharaData* chara : charas) {
        if (chara != nullptr)
            total += chara->getBasePrice() * chara->getLv();
    }
    return total;
}

bool SalePreview::hasRare(const std::vector<const CharaData*>& charas) {
    return std::any_of(charas.begin(), charas.end(),
                       [](const CharaData* chara) { return chara != nullptr && isRare(*chara); });
}

bool SalePreview::hasLevelled(const std::vector<const CharaData*>& charas) {
    return std::any_of(charas.begin(), charas.end(), [](const CharaData* chara) {
        return chara != nullptr && isLevelled(*chara);
    });
}
