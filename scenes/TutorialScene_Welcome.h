#pragma once

#include "scenes/TutorialScene_LocalSceneBase.h"

// The welcome text: six messages fade in over a dimmed picture, one after another; the skip
// button or the end of the sequence (16.5 s after the screen was built) leaves the scene. Leaving
// sends tutorial step 3, whose answer is the tutorial battle's quest, and the battle scene in
// its tutorial mode replaces the tutorial.
class TutorialScene_Welcome : public TutorialScene_LocalSceneBase {
public:
    // The selected area and stage of the tutorial battle.
    static constexpr int32_t kTutorialStageID = 9999999;

    static TutorialScene_Welcome* create(TutorialScene* scene);

    void initScene() override;
    // Sends tutorial step 3 and starts the battle with its answer.
    void afterLoad(QueueFlag flag, const std::function<void()>& continuation) override;
    // Drops the tutorial's sprite sheet from the engine's caches.
    void destroy(QueueFlag flag) override;
    virtual bool init(TutorialScene* scene);

protected:
    TutorialScene_Welcome() = default;

private:
    using LocalSceneBase::init;

    void onSkip();
    void onMessagesEnd();
};
