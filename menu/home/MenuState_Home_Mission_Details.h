#pragma once

#include "menu/MenuStateBase.h"

// One open mission, at the list position MenuScene::getSelectedItemIndex: its title,
// description and reward, and for an achieved mission the button that receives the reward
// ("receive_mission"), after which the menu goes back to the open list.
class MenuState_Home_Mission_Details : public MenuStateBase {
public:
    static MenuState_Home_Mission_Details* create(MenuScene* scene);

    bool init(MenuScene* scene) override;

protected:
    MenuState_Home_Mission_Details() = default;

private:
    void receive();
};
