#pragma once

#include "menu/MenuStateBase.h"

// The first screen of the quest road: three large buttons for the main story, the episodes and
// the limited-time events, each pushing its list. The first visit also shows a help picture.
class MenuState_Home_QuestType : public MenuStateBase {
public:
    static MenuState_Home_QuestType* create(MenuScene* scene);

    bool init(MenuScene* scene) override;

protected:
    MenuState_Home_QuestType() = default;
};
