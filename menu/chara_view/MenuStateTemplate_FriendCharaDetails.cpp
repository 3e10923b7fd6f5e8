/*
 * Builds the details page for a character looked up by the scene's selected index and owner type,
 * using the shared page builder in its friend style.
 */
#include "menu/chara_view/MenuStateTemplate_FriendCharaDetails.h"

#include "data/UserData.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaDetailsPage.h"

bool MenuStateTemplate_FriendCharaDetails::init(MenuScene* scene,
                                                const std::vector<std::string>& labels,
                                                const std::function<void(int)>& onButton) {
    if (!MenuStateBase::init(scene))
        return false;
    CharaData* chara = UserData::getInstance().getChara(scene->getSelectedCharaIndex(),
                                                        scene->getSelectedCharaOwnerType());
    // friendPage is the one field changed; the others keep the defaults of Style.
    MenuCharaDetailsPage::Style style;
    style.friendPage = true;
    mButtonsNode =
        MenuCharaDetailsPage::buildWithToggle(scene, chara, labels, onButton, style).buttons;
    return true;
}
