/*
 * Shows one character record by giving the friend details template an empty button list and a
 * callback that does nothing. The template's init runs first, and the bars, the contents height
 * and the title are adjusted after it. The record is found through the index and owner type
 * selected in the menu scene, so these must be set before create is called.
 */
#include "menu/quest/MenuState_Home_HelperDetails.h"

#include "data/CharaData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "menu/MenuScene.h"
#include "menu/team/MenuCharaTitleDecoration.h"
#include "menu/team/MenuTeamChangeSender.h"

namespace {

// The page leaves this much of the contents node's height to the screen below it.
constexpr float kContentsHeightCut = 230;

}  // namespace

MenuState_Home_HelperDetails* MenuState_Home_HelperDetails::create(MenuScene* scene) {
    auto* screen = new MenuState_Home_HelperDetails();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Home_HelperDetails::init(MenuScene* scene) {
    if (!MenuStateTemplate_FriendCharaDetails::init(scene, {}, [](int) {}))
        return false;
    scene->setHeaderState(MenuScene::HeaderState::Hidden, true);
    scene->setFooterState(MenuScene::FooterState::Hidden, true);
    engine::Node* contents = scene->getContentsSprite();
    const engine::Size size = contents->getContentSize();
    // The cut is taken from the present height: 900 becomes 670, and a second cut would make it
    // 440.
    contents->setContentSize(engine::Size(size.width, size.height - kContentsHeightCut));

    MenuTeamChangeSender::clearChangeFlags();

    UserData& user = UserData::getInstance();
    engine::Node* title = scene->createAndAddTitleWindow("");
    const CharaData* chara =
        user.getChara(scene->getSelectedCharaIndex(), scene->getSelectedCharaOwnerType());
    // Without a record the bar stays empty and the page still opens.
    if (title != nullptr && chara != nullptr) {
        title->setCascadeOpacityEnabled(true);
        MenuCharaTitleDecoration::addTo(title, *chara);
    }
    return true;
}
