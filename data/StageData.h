#pragma once

#include "data/BattleItem.h"
#include "data/StageCategory.h"
#include "data/StageEnemyData.h"
#include "engine/Map.h"
#include "engine/Ref.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

// One stage of "stage_data.tsv". Made with the stage ID alone it holds the row's values; made
// with the quest's enemy row IDs as well (the battle), it adds the background loop flag of
// "bg_data.tsv", the enemy rows of "quest_data.tsv" and the per-wave item tables of
// "stage_item2.tsv". Every creation reads the files anew.
class StageData : public engine::Ref {
public:
    // The items of one wave: what a draw may yield, with how much weight, and what lies on the
    // 2×2 item positions when the wave starts.
    struct ItemWeightData {
        // The non-zero "id%d" of columns 1 to 10, in column order.
        std::vector<BattleItem> itemIDs;
        // Running sums of the kept items' weights, one per item.
        std::vector<int32_t> cumulativeWeights;
        // [x][y]; None for an empty position.
        std::array<std::array<BattleItem, 2>, 2> initialItems{};
        int32_t totalWeight = 0;
        // Chance in percent that a draw yields an item at all.
        int32_t itemPop = 0;
    };

    // Where the item draw takes its numbers; the game's come from vlt::Math.
    class ItemRandom {
    public:
        virtual ~ItemRandom() = default;
        // Uniform in [a, b).
        virtual float frand(float a, float b) = 0;
        // Uniform in [a, b], both ends included.
        virtual int32_t rand(int32_t a, int32_t b) = 0;
    };

    // A new autoreleased record; never null (a stage without a row has every value 0).
    static StageData* create(int32_t stageID) {
        StageData* record = new StageData();
        return engine::finishCreate(record, record->init(stageID));
    }
    static StageData* create(int32_t stageID, const std::vector<int32_t>& enemyRowIDs) {
        StageData* record = new StageData();
        return engine::finishCreate(record, record->init(stageID, enemyRowIDs));
    }

    virtual ~StageData();
    virtual bool init(int32_t stageID);
    virtual bool init(int32_t stageID, const std::vector<int32_t>& enemyRowIDs);
    virtual int32_t getStageID() const { return mStageID; }
    virtual int32_t getStageNameID() const { return mStageNameID; }
    virtual int32_t getAreaID() const { return mAreaID; }
    virtual int32_t getBackgroundID() const { return mBackgroundID; }
    virtual int32_t getStamina() const { return mStamina; }
    virtual bool getBackgroundAnimationLoop() const { return mBackgroundAnimationLoop; }
    virtual int32_t getBackgroundMusicID() const { return mBackgroundMusicID; }
    virtual int32_t getBossBackgroundMusicID() const { return mBossBackgroundMusicID; }
    virtual StageCategory getCategory() const { return mCategory; }

    int32_t getDataCount() const { return static_cast<int32_t>(mEnemies.size()); }
    // The enemy row of that ID, or null when the stage was not made with it.
    StageEnemyData* getData(int32_t enemyRowID) const { return mEnemies.at(enemyRowID); }

    // Wave numbers count from 1; a table of wave 0 serves every wave without its own.
    // Draws an item for the wave: none unless frand(0, 100) ≤ the item pop, then the first item
    // whose cumulative weight exceeds rand(0, total weight); None when none does.
    BattleItem generateItem(int32_t wave) const;
    BattleItem generateItem(int32_t wave, ItemRandom& random) const;
    bool initialItemExists(int32_t wave) const;
    // x and y are 0 or 1; None for an empty position or one off the board.
    BattleItem getInitialItem(int32_t wave, int32_t x, int32_t y) const;

private:
    StageData() = default;

    void readBackgroundLoop();
    void readEnemies(const std::vector<int32_t>& enemyRowIDs);
    // The rows of the stage asked for, not of the row found: an unknown stage has none.
    void readItemTables(int32_t stageID);
    // The wave's table, else wave 0's, else an empty one; null when the stage has no tables.
    const ItemWeightData* chooseItemTable(int32_t wave) const;

    int32_t mStageID = 0;
    int32_t mStageNameID = 0;
    int32_t mAreaID = 0;
    int32_t mBackgroundID = 0;
    int32_t mStamina = 0;
    bool mBackgroundAnimationLoop = false;
    int32_t mBackgroundMusicID = 0;
    int32_t mBossBackgroundMusicID = 0;
    StageCategory mCategory{};
    engine::Map<int32_t, StageEnemyData*> mEnemies;
    std::map<int32_t, ItemWeightData> mItemTables;
};
