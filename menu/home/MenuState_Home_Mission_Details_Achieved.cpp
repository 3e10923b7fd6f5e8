/*
 * Builds the screen of one received mission: init clears the contents, adds the title and looks
 * the mission up by the scene's selected position.
 */
#include "menu/home/MenuState_Home_Mission_Details_Achieved.h"

#include "data/MissionData.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "menu/MenuScene.h"
#include "menu/home/HomeScreenParts.h"

MenuState_Home_Mission_Details_Achieved* MenuState_Home_Mission_Details_Achieved::create(
    MenuScene* scene) {
    auto* screen = new MenuState_Home_Mission_Details_Achieved();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Home_Mission_Details_Achieved::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    scene->getContentsSprite()->removeAllChildren();
    scene->createAndAddTitleWindow(home_parts::text("menu/home/mission_received"));
    const int position = scene->getSelectedItemIndex();
    const UserData& user = UserData::getInstance();
    // With an empty list even position 0 ends here. The test has to come before getMission2, whose
    // result is dereferenced below; the screen then shows its title alone.
    if (position < 0 || position >= user.getMission2Count()) {
        engine::log("mission details: no received mission at position %d", position);
        return true;
    }
    home_parts::createMissionDetails(scene, *user.getMission2(position), true);
    return true;
}
