/*
 * Builds an entry page from the shared template, then decorates the title bar by the book's flag
 * for the character: 2 marks it as obtained, 1 covers its name. The selected chara index must hold
 * the character's ID before the screen is created.
 */
#include "menu/team/MenuState_Chara_PictureBook_CharaDetails.h"

#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "menu/MenuScene.h"
#include "menu/team/MenuCharaTitleDecoration.h"
#include "menu/team/MenuTeamChangeSender.h"

namespace {

constexpr int kSeen = 1;
constexpr int kObtained = 2;

}  // namespace

MenuState_Chara_PictureBook_CharaDetails* MenuState_Chara_PictureBook_CharaDetails::create(
    MenuScene* scene) {
    auto* screen = new MenuState_Chara_PictureBook_CharaDetails();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara_PictureBook_CharaDetails::init(MenuScene* scene) {
    MenuTeamChangeSender::clearChangeFlags();
    if (!MenuStateTemplate_PictureBookCharaDetails::init(scene, {}, [](int) {}))
        return false;

    const int charaID = scene->getSelectedCharaIndex();
    CharaData* chara = CharaData::create(charaID);
    CharaDataLoader::load({charaID}, [chara](int32_t, const MasterTsvRow& row) { chara->load(row); });
    engine::Node* titleBar = scene->getContentsSprite()->getChildByTag(MenuScene::kTitleBarTag);
    if (titleBar == nullptr)
        return true;
    const std::map<int32_t, int32_t> book = UserData::getInstance().getPictureBookData();
    const auto found = book.find(charaID);
    // A character missing from the book gets 0, which is neither seen nor obtained: it is
    // decorated as not obtained, but its name is not covered.
    const int flag = found != book.end() ? found->second : 0;
    engine::Label* name = MenuCharaTitleDecoration::addTo(titleBar, *chara, flag == kObtained);
    if (flag == kSeen)
        name->setString(kHiddenName);
    return true;
}
