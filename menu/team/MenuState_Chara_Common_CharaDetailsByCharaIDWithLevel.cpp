/*
 * Shows a character by ID at a chosen level, without buttons or lock. The level-aware template is
 * built first; a record for the title bar is then created from the same scene selection.
 */
#include "menu/team/MenuState_Chara_Common_CharaDetailsByCharaIDWithLevel.h"

#include "data/CharaData.h"
#include "menu/MenuScene.h"
#include "menu/team/MenuCharaDetailsFamily.h"
#include "menu/team/MenuTeamChangeSender.h"

MenuState_Chara_Common_CharaDetailsByCharaIDWithLevel*
MenuState_Chara_Common_CharaDetailsByCharaIDWithLevel::create(MenuScene* scene) {
    auto* screen = new MenuState_Chara_Common_CharaDetailsByCharaIDWithLevel();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara_Common_CharaDetailsByCharaIDWithLevel::init(MenuScene* scene) {
    MenuTeamChangeSender::clearChangeFlags();
    if (!MenuStateTemplate_CharaDetailsByCharaIDWithLevel::init(scene, {}, [](int) {}))
        return false;
    // This state raises the record's level to at least 1: a selected 0 gives 1, a selected 30
    // stays 30.
    CharaData* chara = MenuCharaDetailsFamily::createRecord(
        MenuState::Chara_Common_CharaDetailsByCharaIDWithLevel, scene);
    MenuCharaDetailsFamily::decorate(scene, *chara, true);
    return true;
}
