#pragma once

#include "scenes/FirstScene_LocalSceneBase.h"

// The offer to resume a battle that was interrupted. Yes rebuilds the game data from the device
// without a login (master lists, stored player data, the packs the battle used), takes a fresh
// session with "get_user_info" and re-enters the battle from its stored snapshot; no clears the
// snapshot's marker and goes on with the normal boot.
class FirstScene_ResumeBattle : public FirstScene_LocalSceneBase {
public:
    static FirstScene_ResumeBattle* create(FirstScene* scene);

    void beforeFunc() override;
    // Leaving (flag 4) enters the battle; any other change does nothing here.
    void destroy(QueueFlag flag) override;
    virtual bool init(FirstScene* scene);

protected:
    FirstScene_ResumeBattle() = default;

private:
    using LocalSceneBase::init;

    void resume();
    void discard();
};
