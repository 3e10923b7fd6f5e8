/*
 * Runs the base init and then sets up the titled list screen, without filling in the grid.
 */
#include "menu/chara_view/MenuStateTemplate_CharaScrollView.h"

#include "menu/MenuScene.h"

bool MenuStateTemplate_CharaScrollView::init(MenuScene* scene, const std::string& title) {
    if (!MenuStateBase_CharaScrollView::init(scene))
        return false;
    initListScreen(title);
    return true;
}
