/*
 * Shows a character from the player's box, found by the scene's selected index, with no buttons
 * and no lock. The template is built before decorate, which needs its title bar. The record is the
 * player's own, so clearing the new mark changes the box character.
 */
#include "menu/team/MenuState_Chara_Common_CharaDetails.h"

#include "data/UserData.h"
#include "menu/MenuScene.h"
#include "menu/team/MenuCharaDetailsFamily.h"
#include "menu/team/MenuTeamChangeSender.h"

MenuState_Chara_Common_CharaDetails* MenuState_Chara_Common_CharaDetails::create(MenuScene* scene) {
    auto* screen = new MenuState_Chara_Common_CharaDetails();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara_Common_CharaDetails::init(MenuScene* scene) {
    MenuTeamChangeSender::clearChangeFlags();
    if (!MenuStateTemplate_CharaDetails::init(scene, {}, [](int) {}))
        return false;
    CharaData* chara =
        UserData::getInstance().getChara(scene->getSelectedCharaIndex(), CharaOwnerType::Player);
    MenuCharaDetailsFamily::decorate(scene, *chara, true);
    return true;
}
