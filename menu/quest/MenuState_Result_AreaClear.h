#pragma once

#include "menu/quest/MenuStateBase_ResultAnnouncement.h"

// The first result screen of a quest that won gems: the result panel, the area-clear title and
// the gem reward sliding in. Once they have landed, a tap goes on to the rank up or the quest
// result.
class MenuState_Result_AreaClear : public MenuStateBase_ResultAnnouncement {
public:
    static constexpr int kTextTag = 2;
    static constexpr int kGemRowTag = 3;

    static MenuState_Result_AreaClear* create(MenuScene* scene);

    bool init(MenuScene* scene) override;

protected:
    MenuState_Result_AreaClear() = default;

    std::string entrySound() const override { return "mn_m18"; }
    engine::Node* firstPart() const override;
    engine::Node* secondPart() const override;
    MenuState nextState() const override;
};
