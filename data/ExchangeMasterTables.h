#pragma once

#include "data/UserData.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

class CharaData;

// The static half of the exchange offers, read from the four exchange master files whenever a
// screen is made (nothing is cached), and its join with the live offers of the player's state.
// A repeated exchange ID or category ID overwrites the earlier row. Main thread only.
class ExchangeMasterTables {
public:
    static constexpr size_t kMaxMaterials = 10;

    // The reward and category of every offer, by exchange ID.
    struct OfferTables {
        std::map<int32_t, int32_t> typeMap;      // ItemType of the reward
        std::map<int32_t, int32_t> itemIDMap;    // reward chara ID
        std::map<int32_t, int32_t> levelMap;     // reward level
        std::map<int32_t, int32_t> categoryMap;  // category ID

        // Whether the offer has a row in each of the three offer files.
        bool hasRows(int32_t exchangeID) const;
    };
    // The rows of one offer; all 0 and no materials when the files hold none for it.
    struct OfferDetails {
        int32_t type = 0;
        int32_t itemID = 0;
        int32_t count = 0;
        int32_t level = 0;
        // The material columns above 0, in column order; repeats kept.
        std::vector<int32_t> materialList;
    };

    // Reads "exchange_category.tsv" into filePaths (category ID → picture path) and categoryIDs
    // (file order), keeping what they already hold; answers how many paths are not empty.
    static int loadCategories(std::map<int32_t, std::string>& filePaths,
                              std::vector<int32_t>& categoryIDs);
    // Reads "exchange_payment.tsv", "exchange_acceptance.tsv" and "exchange.tsv".
    static OfferTables loadOfferTables();
    // The payment and acceptance rows of one offer.
    static OfferDetails loadOfferDetails(int32_t exchangeID);

    // Erases every offer ended at now (end_time - now <= 0); answers whether any went.
    static bool eraseEndedOffers(std::map<int32_t, UserData::ExchangeData>& offers, time_t now);
    // List position (1 first) → exchange ID of the offers of category, in ascending exchange
    // ID. Offers without rows in the tables are left out (and logged).
    static std::map<int, int32_t> numberOffers(
        const std::map<int32_t, UserData::ExchangeData>& offers, const OfferTables& tables,
        int32_t category);
    // Reward chara ID → the level its record is shown at: of every offer with rows (all
    // categories), walked in ascending exchange ID, so the last offer of a shared character wins.
    static std::map<int32_t, int32_t> rewardLevels(
        const std::map<int32_t, UserData::ExchangeData>& offers, const OfferTables& tables);
    // Gives a loaded reward record the exp of level (levels of 1 and below give exp 0, level 1).
    static void setRewardLevel(CharaData& record, int32_t level);
};
