/*
 * Builds the tab's button menu and sends each press to its screen. A button is known only by its
 * position, which ties together the label list in init, the kTargets table and kBoxButton;
 * reordering one means reordering all three. The base class builds the buttons and calls onSelect
 * with the position, which looks up the target and pushes it on the history.
 */
#include "menu/team/MenuState_Chara.h"

#include "data/UserData.h"
#include "framework/LocalizeString.h"
#include "menu/MenuScene.h"
#include "ui/MenuBadge.h"
#include "ui/MyScrollView.h"

#include <string>
#include <vector>

namespace {

// Where each button leads, by position.
constexpr MenuState kTargets[] = {
    MenuState::Chara_TeamEdit, MenuState::Chara_PowerUp,      MenuState::Chara_Evolution,
    MenuState::Chara_Sell,     MenuState::Chara_Box,          MenuState::Chara_ExchangeType,
    MenuState::Chara_PictureBook,
};

}  // namespace

MenuState_Chara* MenuState_Chara::create(MenuScene* scene) {
    auto* screen = new MenuState_Chara();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara::init(MenuScene* scene) {
    vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();
    const std::vector<std::string> labels = {
        texts->get("menu/form"), texts->get("menu/powerup"), texts->get("menu/evolution"),
        texts->get("menu/sell"), texts->get("menu/box"),     "キャラ交換",
        "キャラ図鑑",
    };
    if (!MenuStateBase_TopMenu::init(scene, MainMenu::Chara, labels,
                                     [this](int position) { onSelect(position); }))
        return false;

    if (MyScrollView* view = scrollView()) {
        // The base init has to run first, as it builds the buttons. The box button is looked up by
        // tag 4, matching its position in labels and kTargets; without it the menu simply has no
        // badge.
        if (engine::Node* boxButton = view->getContainer()->getChildByTag(kBoxButton)) {
            MenuBadge* badge = MenuBadge::create(UserData::getInstance().getNewCharaCount(), false);
            const engine::Size size = boxButton->getContentSize();
            // Near the right end at half height: on a 200 by 60 button the badge goes to (180,
            // 30).
            badge->setPosition(size.width * 0.9f, size.height * 0.5f);
            boxButton->addChild(badge);
        }
    }
    UserData::getInstance().loadTeamList();
    return true;
}

void MenuState_Chara::onSelect(int position) {
    // A position outside the table is ignored rather than read past its end.
    if (position < 0 || position >= static_cast<int>(std::size(kTargets)))
        return;
    const MenuState target = kTargets[position];
    // Three targets have a flag on the scene set before the change of state, so it is in place by
    // the time the new screen runs.
    if (target == MenuState::Chara_PowerUp)
        mMenuScene->setIsPowerUped(true);
    else if (target == MenuState::Chara_Sell)
        mMenuScene->setIsSold(true);
    else if (target == MenuState::Chara_PictureBook)
        mMenuScene->setIsReadBookData(false);
    mMenuScene->changeState(MenuStateHistory::Push, target);
}

void MenuState_Chara::goBack() {
    mMenuScene->changeState(MenuStateHistory::Reset, MenuState::Home);
}
