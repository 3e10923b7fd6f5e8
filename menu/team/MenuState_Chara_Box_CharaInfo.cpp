/*
 * Shows a box character's info page and delays sending its lock until the page is left. A hit on
 * the lock flips the player's record and sets the selected team's change flag; isAfterLoadRequired
 * reads the team flags, and afterLoad then sends the lock. The change flag is thus a signal
 * between these methods, not a sign that a team was edited.
 */
#include "menu/team/MenuState_Chara_Box_CharaInfo.h"

#include "app/SoundManager.h"
#include "data/CharaData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "framework/LocalizeString.h"
#include "menu/MenuScene.h"
#include "menu/team/MenuCharaProtectLock.h"
#include "menu/team/MenuCharaTitleDecoration.h"
#include "menu/team/MenuTeamChangeSender.h"

MenuState_Chara_Box_CharaInfo* MenuState_Chara_Box_CharaInfo::create(MenuScene* scene) {
    auto* screen = new MenuState_Chara_Box_CharaInfo();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara_Box_CharaInfo::init(MenuScene* scene) {
    // Must come first: a flag left set from earlier would make leaving this page send the lock
    // without any toggle.
    MenuTeamChangeSender::clearChangeFlags();
    if (!MenuStateTemplate_CharaInfo::init(
            scene, {vlt::LocalizeString::getInstance()->get("menu/box/detail")},
            [scene](int index) {
                if (index == 0)
                    scene->changeState(MenuStateHistory::Push, MenuState::Chara_Box_CharaDetails);
            }))
        return false;
    engine::Node* titleBar = scene->getContentsSprite()->getChildByTag(MenuScene::kTitleBarTag);
    // A page without a title bar is still valid, only without name and lock.
    if (titleBar == nullptr)
        return true;
    const int32_t position = scene->getSelectedCharaIndex();
    CharaData* chara = UserData::getInstance().getChara(position, CharaOwnerType::Player);
    MenuCharaTitleDecoration::addTo(titleBar, *chara);
    MenuCharaProtectLock::addTo(
        titleBar, chara->getLockFlag(), [position](engine::Sprite* picture) {
            CharaData* shown = UserData::getInstance().getChara(position, CharaOwnerType::Player);
            // The sound is chosen from the flag before the flip, so unlocking plays "mn_m01" and
            // locking "mn_m00".
            SoundManager::getInstance().playEffect(shown->getLockFlag() ? "mn_m01" : "mn_m00");
            MenuCharaProtectLock::flip(picture, *shown);
            // The flag marks the page as changed, so that leaving it sends the lock.
            if (TeamData* team = UserData::getInstance().getSelectedTeam())
                team->setChangeFlag(true);
        });
    return true;
}

// Toggling twice restores the lock but leaves the change flag set, so the request is still sent.
bool MenuState_Chara_Box_CharaInfo::isAfterLoadRequired() {
    return MenuTeamChangeSender::isAnyTeamChanged();
}

void MenuState_Chara_Box_CharaInfo::afterLoad(const Continuation& continuation) {
    MenuCharaProtectLock::sendOnLeaving(mMenuScene, this, mMenuScene->getSelectedCharaIndex(),
                                        continuation);
}
