#pragma once

#include "menu/MenuStateBase.h"

#include <cstdint>
#include <memory>

namespace engine {
class Node;
}

// The result screen of a quest that raised the player's rank: the result panel, the rank-up
// title, the ranks before and after and what the new rank brings (higher limits, the stamina
// refill) sliding in. Once they have landed, a tap goes on to the quest result. The back key
// does nothing.
class MenuState_Result_RankUp : public MenuStateBase {
public:
    static constexpr int kTitleTag = 1;
    static constexpr int kColumnTag = 2;
    static constexpr int kRankGroupTag = 3;
    static constexpr int kGainsGroupTag = 4;

    static MenuState_Result_RankUp* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void goBack() override;
    void beforeFunc() override;

    // 0 while the entry runs, 1 once a tap goes on.
    int32_t getState() const { return mState; }

protected:
    MenuState_Result_RankUp() = default;

private:
    // The gains group's lines: the gains that apply, each with its spacer, then the refill.
    static engine::Node* createGains();

    int32_t mState = 0;
    engine::Node* mFrame = nullptr;
    // Expires with the screen, so that an entry step still running does nothing.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
