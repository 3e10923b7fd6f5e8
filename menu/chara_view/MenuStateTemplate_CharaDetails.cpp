/*
 * Once the base init has succeeded, looks up the record the menu scene has selected by index and
 * owner type, and has MenuCharaDetailsPage build the page from it, keeping just the returned
 * buttons node.
 */
#include "menu/chara_view/MenuStateTemplate_CharaDetails.h"

#include "data/UserData.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaDetailsPage.h"

bool MenuStateTemplate_CharaDetails::init(MenuScene* scene, const std::vector<std::string>& labels,
                                          const std::function<void(int)>& onButton) {
    if (!MenuStateBase::init(scene))
        return false;
    CharaData* chara = UserData::getInstance().getChara(scene->getSelectedCharaIndex(),
                                                        scene->getSelectedCharaOwnerType());
    mButtonsNode =
        MenuCharaDetailsPage::buildWithToggle(scene, chara, labels, onButton, {}).buttons;
    return true;
}
