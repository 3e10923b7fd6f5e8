/*
 * Reads one story entry from the master table by stage and position and remembers per player
 * whether it was seen. The seen flag lives in UserData under a key made from the story's ID, so
 * objects for the same story share it.
 */
#include "menu/quest/StoryData.h"

#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"
#include "data/UserData.h"

namespace {

// A column the header lacks reads 0 or "", as a missing cell does.
int32_t intOf(const MasterTsvRow& row, const char* name) {
    return row.hasColumn(name) ? row.getInt(name) : 0;
}

}  // namespace

StoryData* StoryData::create(int32_t stageID, int32_t position) {
    auto* story = new StoryData();
    return engine::finishCreate(story, story->init(stageID, position));
}

std::string StoryData::seenKey(int32_t storyID) {
    return "story_show_" + std::to_string(storyID);
}

// Rows are tried in table order and the first match wins. Without a match the fields stay
// untouched and init fails.
bool StoryData::init(int32_t stageID, int32_t position) {
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kStory);
    for (const MasterTsvRow& row : reader.getRows(MasterFiles::kEveryRow)) {
        if (intOf(row, "stage_id") != stageID || intOf(row, "position") != position)
            continue;
        mID = intOf(row, "id");
        mStageID = stageID;
        mPosition = position;
        mBackgroundID = intOf(row, "bg_id");
        mText = row.hasColumn("text") ? row.getString("text") : "";
        return true;
    }
    return false;
}

// A story with no stored flag counts as unseen. The key needs mID, so init must have succeeded
// first; ID 12 uses story_show_12.
bool StoryData::isSeen() const {
    return UserData::getInstance().getBool(seenKey(mID), false);
}

void StoryData::setSeen() const {
    UserData::getInstance().setBool(seenKey(mID), true);
}
