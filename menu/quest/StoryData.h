#pragma once

#include "engine/Ref.h"

#include <cstdint>
#include <string>

// One story of a stage, a row of "story.tsv": its ID (the key of its seen flag
// "story_show_<id>"), stage, position (1 prologue, 2 epilogue), background picture and text,
// whose pieces are separated by "<t>".
class StoryData : public engine::Ref {
public:
    static constexpr int32_t kPrologue = 1;
    static constexpr int32_t kEpilogue = 2;

    // The record of the first row with that "stage_id" and "position", read again at every
    // call; null when no row matches.
    static StoryData* create(int32_t stageID, int32_t position);
    // The local setting that records whether the story of that ID was seen.
    static std::string seenKey(int32_t storyID);

    ~StoryData() override = default;
    virtual bool init(int32_t stageID, int32_t position);
    virtual int32_t getID() const { return mID; }
    virtual int32_t getStageID() const { return mStageID; }
    virtual int32_t getPosition() const { return mPosition; }
    virtual int32_t getBackgroundID() const { return mBackgroundID; }
    virtual std::string getText() const { return mText; }

    // The story's seen flag (false until set); setting it does not save.
    bool isSeen() const;
    void setSeen() const;

protected:
    StoryData() = default;

private:
    int32_t mID = 0;
    int32_t mStageID = 0;
    int32_t mPosition = 0;
    int32_t mBackgroundID = 0;
    std::string mText;
};
