#pragma once

#include "framework/AutoreleaseObject.h"
#include "menu/MenuStateBase.h"
#include "menu/quest/StoryData.h"

#include <cstdint>

// The story player of the story screens: the selected stage's story of one position over its
// background picture, its pieces appearing one below the other, with a skip button. The story
// ends once, by its timer or the skip button, and then runs playEndFunc. The back key is
// ignored.
class MenuState_PlayStory : public MenuStateBase {
public:
    static constexpr const char* kSkipButtonName = "skipButton";

    virtual StoryData* getStoryData() const { return mStoryData.get(); }
    virtual bool getEndFlag() const { return mEndFlag; }
    // Fails when the selected stage has no story at that position. Hides header and footer,
    // stops the music and shows the background picture under the doors.
    virtual bool init(MenuScene* scene, int32_t position);
    // Builds the pieces and the skip button and starts their timers.
    virtual void play();
    // The screen's own ending, run once.
    virtual void playEndFunc() = 0;

    void afterFunc() override {}
    void goBack() override {}

protected:
    MenuState_PlayStory() = default;
    using MenuStateBase::init;

    // The doors close over the story; then "bg_s00" plays and then runs.
    void closeDoors(const std::function<void()>& then);

private:
    // The end of the story, shared by the timer and the skip button.
    void endStory();
    float coverZOrder() const;

    AutoreleaseObject<StoryData*> mStoryData;
    bool mEndFlag = false;
};
