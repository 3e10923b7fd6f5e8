#pragma once

#include "menu/MenuStateBase.h"

// One received mission, at the list position MenuScene::getSelectedItemIndex: its title,
// description and reward with the note that it was received; no action.
class MenuState_Home_Mission_Details_Achieved : public MenuStateBase {
public:
    static MenuState_Home_Mission_Details_Achieved* create(MenuScene* scene);

    bool init(MenuScene* scene) override;

protected:
    MenuState_Home_Mission_Details_Achieved() = default;
};
