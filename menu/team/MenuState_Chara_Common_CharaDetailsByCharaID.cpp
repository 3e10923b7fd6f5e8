/*
 * Shows a character picked by ID rather than by box position, without buttons or lock. Once the
 * template is built, init creates a separate record for the title bar.
 */
#include "menu/team/MenuState_Chara_Common_CharaDetailsByCharaID.h"

#include "data/CharaData.h"
#include "menu/MenuScene.h"
#include "menu/team/MenuCharaDetailsFamily.h"
#include "menu/team/MenuTeamChangeSender.h"

MenuState_Chara_Common_CharaDetailsByCharaID* MenuState_Chara_Common_CharaDetailsByCharaID::create(
    MenuScene* scene) {
    auto* screen = new MenuState_Chara_Common_CharaDetailsByCharaID();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara_Common_CharaDetailsByCharaID::init(MenuScene* scene) {
    MenuTeamChangeSender::clearChangeFlags();
    if (!MenuStateTemplate_CharaDetailsByCharaID::init(scene, {}, [](int) {}))
        return false;
    // The page's state is passed along because recordLevel picks the level by it; here that is 0
    // whatever level is selected.
    CharaData* chara =
        MenuCharaDetailsFamily::createRecord(MenuState::Chara_Common_CharaDetailsByCharaID, scene);
    MenuCharaDetailsFamily::decorate(scene, *chara, true);
    return true;
}
