/*
 * Works out the figures shown before a power-up: the campaign in force, the coin cost, the exp
 * gained and the level reached. A caller first picks the campaign by one of two rules, then passes
 * it to the cost and exp functions, and the resulting exp can go on to the level function. No
 * state is kept between calls, but dropEndedCampaigns alters the map it is given.
 */
#include "menu/growth/PowerUpPreview.h"

#include "data/CalcData.h"
#include "data/CharaData.h"
#include "engine/Ref.h"

#include <limits>

namespace {

bool isPowerUpCampaign(int32_t kind) {
    return kind >= static_cast<int32_t>(PowerUpCampaignType::DoubleExp) &&
           kind <= static_cast<int32_t>(PowerUpCampaignType::HalfCost);
}

}  // namespace

PowerUpCampaignType PowerUpPreview::campaignOf(const CampaignMap& campaigns) {
    // The map iterates in ascending key order, so the first match is the lowest kind.
    for (const auto& [kind, campaign] : campaigns) {
        if (isPowerUpCampaign(kind) && campaign.time > 0)
            return static_cast<PowerUpCampaignType>(kind);
    }
    return PowerUpCampaignType::None;
}

PowerUpCampaignType PowerUpPreview::dropEndedCampaigns(CampaignMap& campaigns, int64_t now,
                                                       bool& erased) {
    erased = false;
    for (auto entry = campaigns.begin(); entry != campaigns.end();) {
        // Both parts are widened before the addition, so the sum is made in 64 bits.
        const int64_t end = static_cast<int64_t>(entry->second.timestamp_first) +
                            static_cast<int64_t>(entry->second.time);
        // A campaign received at 1000 with a time of 600 ends at 1600: it stays at 1599 and is
        // erased at 1600.
        if (end - now <= 0) {
            entry = campaigns.erase(entry);
            erased = true;
        } else {
            ++entry;
        }
    }
    // Every campaign left runs; the lowest power-up kind among them counts.
    for (const auto& entry : campaigns) {
        if (isPowerUpCampaign(entry.first))
            return static_cast<PowerUpCampaignType>(entry.first);
    }
    return PowerUpCampaignType::None;
}

int32_t PowerUpPreview::requireCoin(const CharaData* base, int32_t materialCount,
                                    PowerUpCampaignType campaign) {
    if (base == nullptr)
        return 0;
    const int32_t coin = CalcData::getPowerUpRequireCoin(base, materialCount);
    // Integer division drops the odd coin: 101 becomes 50.
    return campaign == PowerUpCampaignType::HalfCost ? coin / 2 : coin;
}

int32_t PowerUpPreview::acquisitionExp(const CharaData* base, const std::vector<int32_t>& materials,
                                       PowerUpCampaignType campaign) {
    if (base == nullptr)
        return 0;
    const int32_t exp = CalcData::getPowerUpAcquisitionExp(base->getElement(), materials);
    if (campaign != PowerUpCampaignType::DoubleExp)
        return exp;
    // Tested before doubling to avoid signed overflow: 1073741823 still doubles to 2147483646, and
    // anything higher is capped at the largest int32_t.
    return exp > std::numeric_limits<int32_t>::max() / 2 ? std::numeric_limits<int32_t>::max()
                                                          : exp * 2;
}

int32_t PowerUpPreview::levelAfter(const CharaData* base, int32_t exp) {
    if (base == nullptr)
        return 0;
    CharaData* copy = CharaData::create(1);
    if (copy == nullptr)
        return base->getLv();
    copy->copyFrom(base);
    // Summed in 64 bits and capped below, since the level search takes an int.
    const int64_t total = static_cast<int64_t>(base->getExp()) + exp;
    const int32_t level = copy->getLvByExp(static_cast<int>(
        total > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : total));
    // Adds the levels gained on the copy to the base's own: at level 10, a search result of 13
    // gives 10 + (13 - 10) = 13.
    return base->getLv() + (level - copy->getLv());
}
