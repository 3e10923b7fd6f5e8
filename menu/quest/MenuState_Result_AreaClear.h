#pragma once

#include "menu/MenuStateBase.h"

#include <cstdint>
#include <memory>

namespace engine {
class Node;
}

// The first result screen of a quest that won gems: the result panel, the area-clear title and
// the gem reward sliding in. Once they have landed, a tap goes on to the rank up or the quest
// result. The back key does nothing.
class MenuState_Result_AreaClear : public MenuStateBase {
public:
    static constexpr int kTitleTag = 1;
    static constexpr int kTextTag = 2;
    static constexpr int kGemRowTag = 3;

    static MenuState_Result_AreaClear* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void goBack() override;
    void beforeFunc() override;

    // 0 while the entry runs, 1 once a tap goes on.
    int32_t getState() const { return mState; }

protected:
    MenuState_Result_AreaClear() = default;

private:
    int32_t mState = 0;
    engine::Node* mFrame = nullptr;
    // Expires with the screen, so that an entry step still running does nothing.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
