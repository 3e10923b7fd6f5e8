/*
 * Builds the six rows of the system menu and maps the tapped index to an action: four rows push
 * another screen, one opens the help page and one leaves for the title. Leaving takes two steps,
 * as onEntry() only sets mLeaveToTitle and asks for the Exit change, and destroy() then replaces
 * the scene.
 */
#include "menu/social/MenuState_Menu.h"

#include "app/SoundManager.h"
#include "app/WebPageSettings.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/ss/ResourceManager.h"
#include "menu/MenuScene.h"
#include "scenes/TitleScene.h"

MenuState_Menu* MenuState_Menu::create(MenuScene* scene) {
    auto* screen = new MenuState_Menu();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Menu::init(MenuScene* scene) {
    // The list fits the space the header and footer leave.
    scene->setHeaderState(MenuScene::HeaderState::Sub, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);
    mLeaveToTitle = false;
    // The order of the titles is tied to the switch in onEntry(): a row added or moved here needs
    // its case changed there.
    return initList(scene, "メニュー",
                    {"遊び方／ヘルプ", "オプション", "ユーザー情報", "その他", "タイトルへ",
                     "引き継ぎコード発行"});
}

void MenuState_Menu::onEntry(int index) {
    switch (index) {
        case 0:
            engine::Application::getInstance()->openURL(
                WebPageSettings::getInstance().staticContentPage(kHelpPath));
            break;
        case 1:
            mMenuScene->changeState(MenuStateHistory::Push, MenuState::Menu_Option);
            break;
        case 2:
            mMenuScene->changeState(MenuStateHistory::Push, MenuState::UserInfo);
            break;
        case 3:
            mMenuScene->changeState(MenuStateHistory::Push, MenuState::Menu_Else);
            break;
        case 4:
            // Set before the state change, because destroy() reads it.
            mLeaveToTitle = true;
            mMenuScene->changeState(MenuStateHistory::Exit, MenuState::None);
            break;
        case 5:
            mMenuScene->changeState(MenuStateHistory::Push, MenuState::Menu_Transfer);
            break;
        default:
            // An index without a row leaves before the sound is played.
            return;
    }
    SoundManager::getInstance().playEffect("mn_m00");
}

void MenuState_Menu::destroy() {
    // Any other way out skips this block and only runs the base class's destroy().
    if (mLeaveToTitle) {
        engine::Director::getInstance()->replaceScene(TitleScene::createScene());
        ss::ResourceManager::getInstance()->removeData("m_effects.ssbp");
    }
    SystemMenuList::destroy();
}
