#pragma once

#include "engine/Ref.h"

#include <cstdint>
#include <vector>

class MasterTsvRow;

// One row of "area_data.tsv": an area's name, picture, category, ordering and its four challenge
// conditions. Condition i pairs type i with value i, except that ElementSet and CharaSet take
// every non-zero value from index i to the end of the nine values.
class AreaData : public engine::Ref {
public:
    // Kinds of challenge condition; the quest's team check evaluates them.
    enum class PlayConditionType : int32_t {
        None = 0,
        ComingSoon = 1,
        StageClear = 2,
        LeaderChara = 3,
        OwnChara = 4,
        CharaGroup = 5,
        ItemUse = 6,
        MaxRarity = 7,
        MaxTotalAttack = 8,
        OneRarity = 9,
        ElementSet = 10,
        MaxCost = 11,
        CharaSet = 12,
    };

    // The condition's name in the diagnostic log of the team check; "" for a type not above.
    static const char* getPlayConditionLabel(PlayConditionType type);

    static constexpr int kPlayConditionCount = 4;
    static constexpr int kPlayConditionValueCount = 9;

    // A new autoreleased record of the row; never null.
    static AreaData* create(const MasterTsvRow& row) {
        AreaData* record = new AreaData();
        return engine::finishCreate(record, record->init(row));
    }

    virtual ~AreaData();
    virtual int32_t getAreaNameID() const { return mAreaNameID; }
    // The number of the area's picture "di%04d.png".
    virtual int32_t getIconID() const { return mIconID; }
    // 1 main quest, 2 episode, 3 event.
    virtual int32_t getCategory() const { return mCategory; }
    virtual int32_t getPriority() const { return mPriority; }
    // Always four types and nine values, in column order.
    virtual std::vector<PlayConditionType> getPlayConditionTypes() const {
        return mPlayConditionTypes;
    }
    virtual std::vector<int32_t> getPlayConditionValues() const { return mPlayConditionValues; }
    virtual bool init(const MasterTsvRow& row);

private:
    AreaData() = default;

    int32_t mAreaNameID = 0;
    int32_t mIconID = 0;
    int32_t mCategory = 0;
    int32_t mPriority = 0;
    std::vector<PlayConditionType> mPlayConditionTypes;
    std::vector<int32_t> mPlayConditionValues;
};
