#pragma once

#include "engine/Ref.h"

#include <cstdint>
#include <string>

class MasterTsvRow;

// One line of "episode.tsv": an episode played as its own area. Its texts are not held: each
// text getter reads the file again and takes the line of the episode's ID.
class EpisodeData : public engine::Ref {
public:
    // A new autoreleased record of the line; never null.
    static EpisodeData* create(const MasterTsvRow& row) {
        EpisodeData* record = new EpisodeData();
        return engine::finishCreate(record, record->init(row));
    }

    virtual ~EpisodeData();
    virtual bool init(const MasterTsvRow& row);
    virtual int32_t getEpsodeID() const { return mEpisodeID; }
    virtual int32_t getAreaID() const { return mAreaID; }
    virtual bool getImplementedFlag() const { return mImplementedFlag; }
    virtual int32_t getCondisionCategory() const { return mCondisionCategory; }
    virtual int32_t getCondisionValue() const { return mCondisionValue; }
    virtual int32_t getPriority() const { return mPriority; }
    // How many of the area's stages, from its first, can be played yet; 0 means all.
    virtual int32_t getImplementedID() const { return mImplementedID; }

    // The named column of the first line of "episode.tsv" with this episode's ID, or "" when
    // the file has no such line any more.
    std::string getText(const std::string& columnName) const;
    std::string getConditionText() const { return getText("condition_text"); }
    std::string getNotImplementedText() const { return getText("not_implemented_text"); }
    std::string getRewardText() const { return getText("reward_text"); }
    std::string getStoryText() const { return getText("story_text"); }

private:
    EpisodeData() = default;

    int32_t mEpisodeID = 0;
    int32_t mAreaID = 0;
    bool mImplementedFlag = false;
    int32_t mCondisionCategory = 0;
    int32_t mCondisionValue = 0;
    int32_t mPriority = 0;
    int32_t mImplementedID = 0;
};
