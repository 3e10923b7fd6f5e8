#pragma once

#include "json/Json.h"

namespace game_server {

// The life of the player's quest on the server: started, ended with its result (given again on
// request while no other quest begins, as a client asks when the answer was lost) or given up;
// and a battle resumed on a session while the server holds no quest of it (the server that took
// its start is gone), whose result the server may take as if its quest had started then, once
// in its life.
class QuestProgress {
public:
    enum class Phase {
        None,
        Started,
        ResultGiven,
        ResumedWithoutQuest,
    };

    Phase phase() const { return mPhase; }
    // The stage of the quest started and not yet ended; 0 for none.
    int startedStage() const { return mPhase == Phase::Started ? mStageID : 0; }
    // The "quest_result" block of the quest ended last; null before any.
    const json11::Json& lastResult() const { return mLastResult; }
    // Whether the resumed battle's result may be taken: the server has taken no other.
    bool mayTakeResumedResult() const {
        return mPhase == Phase::ResumedWithoutQuest && !mResumedResultTaken;
    }

    // A quest of the stage begins.
    void start(int stageID);
    // The started quest ends with its result.
    void finish(json11::Json result);
    // The quest, or the resumed battle, ends without a result.
    void giveUp();
    // A session resumed a battle: the quest started stays open and the result given stays
    // given; with neither, the battle's result waits without a quest.
    void resume();
    // The resumed battle's result is taken for the stage, as if its quest began now.
    void takeResumedResult(int stageID);

private:
    Phase mPhase = Phase::None;
    int mStageID = 0;
    json11::Json mLastResult;
    bool mResumedResultTaken = false;
};

}  // namespace game_server
