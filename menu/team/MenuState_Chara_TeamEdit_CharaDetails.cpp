/*
 * Fills the common details page with the character selected in the menu scene and adds the protect
 * lock to it.
 */
#include "menu/team/MenuState_Chara_TeamEdit_CharaDetails.h"

#include "data/UserData.h"
#include "menu/MenuScene.h"
#include "menu/team/MenuCharaDetailsFamily.h"
#include "menu/team/MenuTeamChangeSender.h"

MenuState_Chara_TeamEdit_CharaDetails* MenuState_Chara_TeamEdit_CharaDetails::create(
    MenuScene* scene) {
    auto* screen = new MenuState_Chara_TeamEdit_CharaDetails();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara_TeamEdit_CharaDetails::init(MenuScene* scene) {
    // Flags are dropped before the page is built, so isAfterLoadRequired starts from false.
    MenuTeamChangeSender::clearChangeFlags();
    if (!MenuStateTemplate_CharaDetails::init(scene, {}, [](int) {}))
        return false;
    const int32_t position = scene->getSelectedCharaIndex();
    // The record is dereferenced unchecked, so whoever opens this page must first store the index
    // of a character in the player's box.
    MenuCharaDetailsFamily::decorateWithLock(
        scene, *UserData::getInstance().getChara(position, CharaOwnerType::Player), false, position,
        MenuCharaProtectLock::Cover::None);
    return true;
}

bool MenuState_Chara_TeamEdit_CharaDetails::isAfterLoadRequired() {
    return MenuTeamChangeSender::isAnyTeamChanged();
}

void MenuState_Chara_TeamEdit_CharaDetails::afterLoad(const Continuation& continuation) {
    MenuCharaProtectLock::sendOnLeaving(mMenuScene, this, mMenuScene->getSelectedCharaIndex(),
                                        continuation);
}
