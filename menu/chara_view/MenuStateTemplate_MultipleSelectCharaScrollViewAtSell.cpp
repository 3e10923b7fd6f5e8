#include "menu/chara_view/MenuStateTemplate_MultipleSelectCharaScrollViewAtSell.h"

#include "menu/MenuScene.h"

bool MenuStateTemplate_MultipleSelectCharaScrollViewAtSell::init(
    MenuScene* scene, const std::string& title, const std::string& leftText,
    const std::string& rightText, const ButtonCallback& onLeft, const ButtonCallback& onRight) {
    if (!MenuStateBase_CharaScrollView::init(scene))
        return false;
    // The scene may still hold the power-up base, which mode 0x38 would mark as selected.
    scene->setSelectedCharaIndex(-1);
    initListScreen(title);
    MenuStateTemplate_MultipleSelectCharaScrollView::buildSelection(*this, scene, leftText,
                                                                    rightText, onLeft, onRight);
    return true;
}
