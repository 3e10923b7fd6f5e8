#pragma once

#include "menu/MenuStateTemplate_ScrollView.h"

// The missions whose reward was received, from the stored list. A tap opens a mission's
// details; the corner button switches to the open missions.
class MenuState_Home_Mission_Achieved : public MenuStateTemplate_ScrollView {
public:
    static MenuState_Home_Mission_Achieved* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    void onTouchEnded(engine::Touch* touch) override;

    void createMissionCell(engine::Node* container, int index, float topPadding);

protected:
    MenuState_Home_Mission_Achieved() = default;

private:
    using MenuStateTemplate_ScrollView::init;
};
