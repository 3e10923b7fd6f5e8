#pragma once

#include "menu/MenuStateTemplate_ScrollView.h"

// The open missions, fetched anew ("get_mission_list") each time the screen is entered. The
// cells are those of the stored list when the screen is made; the answer refreshes the list for
// the cells built later. A tap opens a mission's details; the corner button switches to the
// received missions.
class MenuState_Home_Mission : public MenuStateTemplate_ScrollView {
public:
    static MenuState_Home_Mission* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    // Fetches the missions: false once the answer is in, true when the player declined a retry.
    void beforeLoad(const Continuation& continuation) override;
    void onTouchEnded(engine::Touch* touch) override;

    // The cell of open mission index as the list is now; nothing past its end.
    void createMissionCell(engine::Node* container, int index, float topPadding);

protected:
    MenuState_Home_Mission() = default;

private:
    using MenuStateTemplate_ScrollView::init;
};
