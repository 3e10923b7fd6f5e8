#include "menu/quest/StoryData.h"

#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"

StoryData* StoryData::create(int32_t stageID, int32_t position) {
    auto* story = new StoryData();
    return engine::finishCreate(story, story->init(stageID, position));
}

bool StoryData::init(int32_t stageID, int32_t position) {
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kStory);
    for (const MasterTsvRow& row : reader.getRows(MasterFiles::kEveryRow)) {
        if (row.getInt("stage_id") == stageID && row.getInt("position") == position) {
            mID = row.getInt("id");
            return true;
        }
    }
    return false;
}
