/*
 * Builds the screen of one open mission and runs the request that receives its reward. init and
 * receive each look the mission up anew from the scene's selected position, so no pointer to it is
 * kept between them. After the request only the mission's ID counts: the answer is merged into the
 * user data, the mission is found again by that ID and received locally, the list is saved and the
 * menu goes back.
 */
#include "menu/home/MenuState_Home_Mission_Details.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/MissionData.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "menu/MenuScene.h"
#include "menu/home/HomeRules.h"
#include "menu/home/HomeScreenParts.h"
#include "ui/MenuStandardButton.h"

namespace {

// The open mission at the selected position; null past the list's end.
const MissionData* selectedMission(const MenuScene* scene) {
    const int position = scene->getSelectedItemIndex();
    const UserData& user = UserData::getInstance();
    return position >= 0 && position < user.getMission1Count() ? user.getMission1(position)
                                                               : nullptr;
}

void goBackToList(MenuScene* scene) {
    scene->changeState(MenuStateHistory::Back, MenuState::None);
}

}  // namespace

MenuState_Home_Mission_Details* MenuState_Home_Mission_Details::create(MenuScene* scene) {
    auto* screen = new MenuState_Home_Mission_Details();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Home_Mission_Details::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    scene->getContentsSprite()->removeAllChildren();
    scene->createAndAddTitleWindow(home_parts::text("menu/home/mission"));
    const MissionData* mission = selectedMission(scene);
    if (mission == nullptr) {
        engine::log("mission details: no open mission at position %d",
                    scene->getSelectedItemIndex());
        // True although nothing more is built: the screen stays up with its title alone, without a
        // button that could start receive.
        return true;
    }
    engine::Node* holder = home_parts::createMissionDetails(scene, *mission, false);
    if (mission->getType() == home_rules::kMissionAchieved) {
        MenuStandardButton* button = MenuStandardButton::create(
            home_parts::text("menu/home/mission/receive"), [this] { receive(); });
        button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        button->setPosition(360, 0);
        holder->addChild(button);
    }
    return true;
}

void MenuState_Home_Mission_Details::receive() {
    const MissionData* mission = selectedMission(mMenuScene);
    if (mission == nullptr)
        return;
    // Only a character reward is checked against the box, and before the request goes out, so a
    // refusal leaves the mission open.
    if (mission->getItem_type() == home_rules::kRewardChara &&
        home_parts::refuseWhenBoxIsFull(mMenuScene))
        return;
    MenuScene* scene = mMenuScene;
    // Copied out before the request, since the merge of the answer may change the list the pointer
    // came from.
    const int32_t entryID = mission->getID();
    GameManager::getInstance().apiHelper(
        scene, "receive_mission", home_rules::receiveMissionRequest(entryID),
        [scene, entryID](vlt::Task* task, const json11::Json& response) {
            if (response["result_code"].int_value() != 0) {
                home_parts::offerRetry(scene, task, [scene] { goBackToList(scene); });
                return;
            }
            GameManager::getInstance().updateData(response);
            SoundManager::getInstance().playEffect("mn_m05");
            // By the ID sent: the answer's merge may have moved the mission.
            UserData& user = UserData::getInstance();
            // Example: ID 57, sent from position 3, sits at position 4 once the merge puts a
            // mission ahead of it, and position 3 would then be the wrong one. A negative result
            // means the ID is not among the open missions, so just the save and the return remain.
            const int position = home_rules::findOpenMissionPosition(entryID);
            if (position >= 0)
                user.receiveMission(position);
            user.saveMissionList();
            goBackToList(scene);
            home_parts::finishRequest(scene, task);
        });
}
