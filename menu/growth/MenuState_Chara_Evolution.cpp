/*
 * Narrows the player's box to characters with an evolution recipe by handing isEvolvable to the
 * list template as its condition. A tap takes the touched cell as the scene's selection and pushes
 * the confirmation screen, while openDetails is the override that names the details screen.
 */
#include "menu/growth/MenuState_Chara_Evolution.h"

#include "app/SoundManager.h"
#include "data/CharaData.h"
#include "data/CharaEvolutionList.h"
#include "data/UserData.h"
#include "framework/LocalizeString.h"
#include "menu/MenuScene.h"

namespace {

constexpr int kEvolutionBaseMode = 0x802;
constexpr int kHelpPicture = 13;

}  // namespace

MenuState_Chara_Evolution* MenuState_Chara_Evolution::create(MenuScene* scene) {
    auto* screen = new MenuState_Chara_Evolution();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara_Evolution::isEvolvable(int index) {
    const CharaData* chara = UserData::getInstance().getChara(index, CharaOwnerType::Player);
    // The null check has to come first, since the recipe lookup reads the chara ID; an index
    // without a character counts as not evolvable.
    return chara != nullptr &&
           CharaEvolutionList::getInstance().getData(chara->getCharaID()) != nullptr;
}

bool MenuState_Chara_Evolution::init(MenuScene* scene) {
    if (!MenuStateTemplate_CharaScrollView::init(
            scene, vlt::LocalizeString::getInstance()->get("menu/evolution/title")))
        return false;
    scene->createAndAddMenuTutorialWindow("tutorial_evolution", kHelpPicture);
    setCharaScrollView(kEvolutionBaseMode, &MenuState_Chara_Evolution::isEvolvable);
    return true;
}

bool MenuState_Chara_Evolution::openDetails() {
    return openTouchedDetails(MenuState::Chara_Common_CharaDetails);
}

void MenuState_Chara_Evolution::onCellTapped(engine::Node*) {
    // A touch that selects no cell ends here, without sound or screen change.
    if (!selectTouchedCell())
        return;
    mMenuScene->changeState(MenuStateHistory::Push, MenuState::Chara_Evolution_Info);
    SoundManager::getInstance().playEffect("mn_m00");
}
