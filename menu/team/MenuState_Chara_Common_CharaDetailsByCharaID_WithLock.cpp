/*
 * Shows a character by ID and adds a lock that acts on the player's box. The template comes first,
 * then decorateWithLock names the title bar and places the lock beside it.
 */
#include "menu/team/MenuState_Chara_Common_CharaDetailsByCharaID_WithLock.h"

#include "menu/MenuScene.h"
#include "menu/team/MenuCharaDetailsFamily.h"
#include "menu/team/MenuTeamChangeSender.h"

MenuState_Chara_Common_CharaDetailsByCharaID_WithLock*
MenuState_Chara_Common_CharaDetailsByCharaID_WithLock::create(MenuScene* scene) {
    auto* screen = new MenuState_Chara_Common_CharaDetailsByCharaID_WithLock();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara_Common_CharaDetailsByCharaID_WithLock::init(MenuScene* scene) {
    MenuTeamChangeSender::clearChangeFlags();
    if (!MenuStateTemplate_CharaDetailsByCharaID::init(scene, {}, [](int) {}))
        return false;
    // Two selections meet here: the name comes from the created record, the lock from the box
    // character at the details index. Both must be set before the page opens.
    MenuCharaDetailsFamily::decorateWithLock(
        scene,
        *MenuCharaDetailsFamily::createRecord(
            MenuState::Chara_Common_CharaDetailsByCharaID_WithLock, scene),
        true, scene->getSelectedDetailsCharaIndex(), MenuCharaProtectLock::Cover::WholeScreen);
    return true;
}
