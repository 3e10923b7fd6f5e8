#pragma once

#include "engine/Ref.h"
#include "json/Json.h"

#include <cstdint>

// One mission the server tracks for the player: its entry ID, its master mission ID, the reward
// (item_type 1 a character, 2 gems, 3 coins; item_count the amount or the chara ID) and its
// state (type 1 in progress, 2 achieved with the reward waiting, 3 reward received). Main thread
// only.
class MissionData : public engine::Ref {
public:
    // A mission read from a mission object of the server or the store. Autoreleased; null when
    // init fails (it never does).
    static MissionData* create(json11::Json json);

    // Order predicates: whether a goes before b.
    static bool LessID(const MissionData* a, const MissionData* b) { return a->mID < b->mID; }
    static bool LessHeight(const MissionData* a, const MissionData* b) { return a->mType > b->mType; }
    static bool MoreMissionID(const MissionData* a, const MissionData* b) {
        return a->mMissionID > b->mMissionID;
    }

    ~MissionData() override = default;

    // Reads "id", "mission_id", "flag", "item_type", "item_count", "type" and "condition_count".
    virtual bool init(json11::Json json);
    virtual int32_t getID() const { return mID; }
    virtual int32_t getMissionId() const { return mMissionID; }
    virtual bool getFlag() const { return mFlag; }
    virtual void setFlag(bool flag) { mFlag = flag; }
    virtual int32_t getItem_type() const { return mItemType; }
    virtual void setItem_type(int32_t itemType) { mItemType = itemType; }
    virtual int32_t getItem_count() const { return mItemCount; }
    virtual int32_t getType() const { return mType; }
    virtual void setType(int32_t type) { mType = type; }
    virtual int32_t getCondition_count() const { return mConditionCount; }
    virtual void setCondition_count(int32_t count) { mConditionCount = count; }

    // Overwrites flag, type and condition_count; the other fields stay.
    void updateMissionInfo(json11::Json json);
    // {"condition_count", "flag", "id", "item_count", "item_type", "mission_id", "type"}.
    json11::Json getJsonData() const;

protected:
    MissionData() = default;

private:
    int32_t mID = 0;
    int32_t mMissionID = 0;
    bool mFlag = false;
    int32_t mItemType = 0;
    int32_t mItemCount = 0;
    int32_t mType = 0;
    int32_t mConditionCount = 0;
};
