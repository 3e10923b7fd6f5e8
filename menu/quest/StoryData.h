#pragma once

#include "engine/Ref.h"

#include <cstdint>

// FIXME: stand-in for the story record until the quest screens land: the ID of a stage's
// prologue (position 1) or epilogue (position 2), the key of its seen flag "story_show_<id>".
class StoryData : public engine::Ref {
public:
    // The record of the first row of "story.tsv" with that stage and position, read again at
    // every call; null when no row matches.
    static StoryData* create(int32_t stageID, int32_t position);

    virtual bool init(int32_t stageID, int32_t position);
    virtual int32_t getID() const { return mID; }

protected:
    StoryData() = default;

private:
    int32_t mID = 0;
};
