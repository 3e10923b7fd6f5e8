/*
 * Moves the quest between its phases. Starting is allowed from any phase, and the last result
 * outlives both a new start and giving up.
 */
#include "tools/game-server/QuestProgress.h"

#include <cassert>
#include <utility>

namespace game_server {

void QuestProgress::start(int stageID) {
    mPhase = Phase::Started;
    mStageID = stageID;
}

void QuestProgress::finish(json11::Json result) {
    assert(mPhase == Phase::Started);
    mPhase = Phase::ResultGiven;
    mLastResult = std::move(result);
}

void QuestProgress::giveUp() {
    mPhase = Phase::None;
    mStageID = 0;
}

void QuestProgress::resume() {
    if (mPhase == Phase::None)
        mPhase = Phase::ResumedWithoutQuest;
}

void QuestProgress::takeResumedResult(int stageID) {
    assert(mayTakeResumedResult());
    // Nothing here clears this flag, so a later resume() cannot open a second take.
    mResumedResultTaken = true;
    start(stageID);
}

}  // namespace game_server
