/*
 * Shared by the details pages' init functions, which call it once their template is built, because
 * decorate looks the title bar up in the scene's contents node. Pages showing a character by ID
 * first get a record from createRecord, at the level recordLevel picks; box pages pass the
 * player's own record. decorateWithLock builds on decorate and uses the title bar it returns.
 */
#include "menu/team/MenuCharaDetailsFamily.h"

#include "data/CharaData.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuStateTemplate_CharaDetailsByCharaID.h"
#include "menu/team/MenuCharaTitleDecoration.h"

#include <algorithm>
#include <cassert>

namespace MenuCharaDetailsFamily {

int32_t recordLevel(MenuState page, int32_t selectedLevel) {
    switch (page) {
        case MenuState::Chara_Common_CharaDetailsByCharaID:
            return 0;
        case MenuState::Chara_Common_CharaDetailsByCharaIDWithLevel:
            // A selected level of 0 becomes 1 here, whereas the lock page below keeps 0.
            return std::max(1, selectedLevel);
        case MenuState::Chara_Common_CharaDetailsByCharaID_WithLock:
            return std::max(0, selectedLevel);
        default:
            assert(false && "only the chara-ID pages build their record");
            return 0;
    }
}

CharaData* createRecord(MenuState page, MenuScene* scene) {
    return MenuStateTemplate_CharaDetailsByCharaID::createRecord(
        scene->getSelectedCharaID(), recordLevel(page, scene->getSelectedCharaLv()));
}

engine::Node* decorate(MenuScene* scene, CharaData& chara, bool clearsNewMark) {
    // Done before the title bar is looked up, so the mark is cleared even on a page without one.
    if (clearsNewMark && chara.getIsNew())
        chara.setIsNew(false);
    engine::Node* titleBar = scene->getContentsSprite()->getChildByTag(MenuScene::kTitleBarTag);
    if (titleBar != nullptr)
        MenuCharaTitleDecoration::addTo(titleBar, chara);
    return titleBar;
}

void decorateWithLock(MenuScene* scene, CharaData& chara, bool clearsNewMark, int32_t lockPosition,
                      MenuCharaProtectLock::Cover cover) {
    if (engine::Node* titleBar = decorate(scene, chara, clearsNewMark))
        MenuCharaProtectLock::addSendingToggle(scene, titleBar, lockPosition, cover);
}

}  // namespace MenuCharaDetailsFamily
