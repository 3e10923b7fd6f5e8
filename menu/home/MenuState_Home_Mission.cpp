/*
 * Shows the open missions through the shared list functions of home_parts, which take what they
 * need to know about the list from the constant kOpenMissions. The setup, the cell builder and the
 * tap handler all pass that same constant, so they work on one list. beforeLoad asks the server
 * for the missions and reports the outcome through its continuation.
 */
#include "menu/home/MenuState_Home_Mission.h"

#include "app/GameManager.h"
#include "menu/MenuScene.h"
#include "menu/home/HomeRules.h"
#include "menu/home/HomeScreenParts.h"

namespace {

const home_parts::MissionList kOpenMissions{
    "menu/home/mission", "menu/home/mission/to_received_already", MenuState::Home_Mission_Achieved,
    MenuState::Home_Mission_Details, false};

}  // namespace

MenuState_Home_Mission* MenuState_Home_Mission::create(MenuScene* scene) {
    auto* screen = new MenuState_Home_Mission();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Home_Mission::init(MenuScene* scene) {
    return home_parts::initMissionList(
        this, scene, kOpenMissions, [this](engine::Node* container, int index, float topPadding) {
            createMissionCell(container, index, topPadding);
        });
}

void MenuState_Home_Mission::beforeLoad(const Continuation& continuation) {
    MenuScene* scene = mMenuScene;
    GameManager::getInstance().apiHelper(
        scene, "get_mission_list", home_rules::missionListRequest(),
        [scene, continuation](vlt::Task* task, const json11::Json& response) {
            if (response["result_code"].int_value() != 0) {
                // A failed answer is not merged and does not call the continuation directly; that
                // is left to the callback handed over here.
                home_parts::offerRetry(scene, task, [continuation] { continuation(true); });
                return;
            }
            // Runs before the merge below, so whatever the continuation builds at once still reads
            // the stored list without this answer.
            continuation(false);
            GameManager::getInstance().updateData(response);
            home_parts::finishRequest(scene, task);
        });
}

void MenuState_Home_Mission::createMissionCell(engine::Node* container, int index,
                                               float topPadding) {
    home_parts::createMissionCell(container, index, topPadding, kOpenMissions);
}

void MenuState_Home_Mission::onTouchEnded(engine::Touch* touch) {
    home_parts::openTouchedMission(mMenuScene, scrollView(), mTouchedIndex, touch, kOpenMissions);
}
