#pragma once

#include "menu/quest/MenuStateBase_ResultAnnouncement.h"

// The result screen of a quest that raised the player's rank: the result panel, the rank-up
// title, the ranks before and after and what the new rank brings (higher limits, the stamina
// refill) sliding in. Once they have landed, a tap goes on to the quest result.
class MenuState_Result_RankUp : public MenuStateBase_ResultAnnouncement {
public:
    static constexpr int kColumnTag = 2;
    static constexpr int kRankGroupTag = 3;
    static constexpr int kGainsGroupTag = 4;

    static MenuState_Result_RankUp* create(MenuScene* scene);

    bool init(MenuScene* scene) override;

protected:
    MenuState_Result_RankUp() = default;

    std::string entrySound() const override { return "mn_m15"; }
    engine::Node* firstPart() const override;
    engine::Node* secondPart() const override;
    MenuState nextState() const override { return MenuState::Result_Info; }

private:
    // The gains group's lines: the gains that apply, each with its spacer, then the refill.
    static engine::Node* createGains();
};
