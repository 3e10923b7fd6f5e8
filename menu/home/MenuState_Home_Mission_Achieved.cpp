/*
 * Shows the received missions from the stored list. init hands the cell builder to home_parts, and
 * the cells and the tap handler pass the same kReceivedMissions, so they work on one list.
 */
#include "menu/home/MenuState_Home_Mission_Achieved.h"

#include "menu/home/HomeScreenParts.h"

namespace {

// The closing true marks the received list; the open list has false there. Of the two states, the
// first is the list the corner button switches to, the second the details screen a tap opens.
const home_parts::MissionList kReceivedMissions{
    "menu/home/mission_received", "menu/home/mission_received/to_not_received",
    MenuState::Home_Mission, MenuState::Home_Mission_Details_Achieved, true};

}  // namespace

MenuState_Home_Mission_Achieved* MenuState_Home_Mission_Achieved::create(MenuScene* scene) {
    auto* screen = new MenuState_Home_Mission_Achieved();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Home_Mission_Achieved::init(MenuScene* scene) {
    return home_parts::initMissionList(
        this, scene, kReceivedMissions,
        [this](engine::Node* container, int index, float topPadding) {
            createMissionCell(container, index, topPadding);
        });
}

void MenuState_Home_Mission_Achieved::createMissionCell(engine::Node* container, int index,
                                                        float topPadding) {
    home_parts::createMissionCell(container, index, topPadding, kReceivedMissions);
}

void MenuState_Home_Mission_Achieved::onTouchEnded(engine::Touch* touch) {
    home_parts::openTouchedMission(mMenuScene, scrollView(), mTouchedIndex, touch,
                                   kReceivedMissions);
}
