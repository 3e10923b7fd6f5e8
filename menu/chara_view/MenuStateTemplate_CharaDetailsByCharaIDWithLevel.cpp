/*
 * Builds a details page from the scene's selected chara ID and level, using a record made for the
 * page instead of looking a character up in the user data.
 */
#include "menu/chara_view/MenuStateTemplate_CharaDetailsByCharaIDWithLevel.h"

#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaDetailsPage.h"
#include "menu/chara_view/MenuStateTemplate_CharaDetailsByCharaID.h"

#include <algorithm>

bool MenuStateTemplate_CharaDetailsByCharaIDWithLevel::init(
    MenuScene* scene, const std::vector<std::string>& labels,
    const std::function<void(int)>& onButton) {
    if (!MenuStateBase::init(scene))
        return false;
    // A selected level of 0 or below becomes 1.
    CharaData* chara = MenuStateTemplate_CharaDetailsByCharaID::createRecord(
        scene->getSelectedCharaID(), std::max(1, scene->getSelectedCharaLv()));
    mButtonsNode =
        MenuCharaDetailsPage::buildWithToggle(scene, chara, labels, onButton, {}).buttons;
    return true;
}
