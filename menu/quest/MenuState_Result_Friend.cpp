/*
 * Adds a single ok button to the helper page and works out where the helper stands in the user's
 * friend list. init does this search once, and openDetails later gives the stored index and the
 * owner type to the scene as its selection.
 */
#include "menu/quest/MenuState_Result_Friend.h"

#include "data/CharaData.h"
#include "data/UserData.h"
#include "framework/LocalizeString.h"
#include "menu/MenuScene.h"
#include "ui/MenuStandardButton.h"

MenuState_Result_Friend* MenuState_Result_Friend::create(MenuScene* scene) {
    auto* screen = new MenuState_Result_Friend();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Result_Friend::init(MenuScene* scene) {
    if (!MenuStateBase_ResultHelper::init(scene, "battle/result/friend_info/title",
                                          "battle/result/friend_info/message"))
        return false;
    mFriendIndex = 0;
    const CharaData* shown = helper();
    const UserData& user = UserData::getInstance();
    const int count = user.getCharaCount(CharaOwnerType::Friend);
    // Without a helper the loop doesn't run and the index stays 0. With friends of unique IDs 11,
    // 25 and 40 and a helper of 25, it stops at index 1.
    for (int i = 0; shown != nullptr && i < count; ++i) {
        const CharaData* record = user.getChara(i, CharaOwnerType::Friend);
        if (record != nullptr && record->getUniqueID() == shown->getUniqueID()) {
            mFriendIndex = i;
            break;
        }
    }
    return true;
}

engine::Node* MenuState_Result_Friend::createButtons() {
    return MenuStandardButton::create(vlt::LocalizeString::getInstance()->get("ok"),
                                      [this] { goHome(); });
}

void MenuState_Result_Friend::openDetails() {
    // With no friend left there is no record at any index to show.
    if (UserData::getInstance().getCharaCount(CharaOwnerType::Friend) == 0)
        return;
    mMenuScene->setSelectedCharaIndex(mFriendIndex);
    mMenuScene->setSelectedCharaOwnerType(CharaOwnerType::Friend);
    mMenuScene->changeState(MenuStateHistory::Push, MenuState::Home_HelperDetails);
}
