#pragma once

#include "data/UserData.h"
#include "menu/PowerUpTypes.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <vector>

class CharaData;

// What the power-up screens show before the request: the campaign in force, the coins the
// power-up costs, the exp it brings and the level it reaches. The server does the power-up
// itself; these are previews only.
class PowerUpPreview {
public:
    using CampaignMap = std::map<int32_t, UserData::CampaignData>;

    // The confirmation's rule: the first campaign of kind 1 to 3, in kind order, whose time
    // left at receipt is above 0; the clock is not read.
    static PowerUpCampaignType campaignOf(const CampaignMap& campaigns);
    // The material selection's rule: erases every campaign whose end (receipt + time) is at or
    // before now; of those left, the lowest kind 1 to 3 counts. erased tells whether any went.
    static PowerUpCampaignType dropEndedCampaigns(CampaignMap& campaigns, int64_t now,
                                                  bool& erased);

    // n × base level × base price rate, halved (truncating) for HalfCost; 0 without a base.
    static int32_t requireCoin(const CharaData* base, int32_t materialCount,
                               PowerUpCampaignType campaign);
    // The exp of the materials at those box positions for the base, doubled for DoubleExp; 0
    // without a base.
    static int32_t acquisitionExp(const CharaData* base, const std::vector<int32_t>& materials,
                                  PowerUpCampaignType campaign);
    // The level the base reaches with exp more, at most its maximum level. Runs on a copy: the
    // level search clamps the exp of the record it runs on.
    static int32_t levelAfter(const CharaData* base, int32_t exp);
};
