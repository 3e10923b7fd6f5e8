/*
 * Offers the helper list and carries the chosen helper on to the next screen. init empties the
 * contents node and the multiple selection before the list is built in helper mode. A touch
 * accepted by the base class starts the long-press count, which opens the details when it fires. A
 * release on a row stores the helper in the teams first and then opens the info page. Both ways
 * find their row through mTouchedIndex and mCharaScrollViewData.
 */
#include "menu/quest/MenuState_Home_HelperSelect.h"

#include "data/CharaData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "framework/LocalizeString.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/CharaScrollViewMode.h"
#include "menu/team/MenuCharaCellActions.h"

MenuState_Home_HelperSelect* MenuState_Home_HelperSelect::create(MenuScene* scene) {
    auto* screen = new MenuState_Home_HelperSelect();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Home_HelperSelect::init(MenuScene* scene) {
    if (!MenuStateBase_CharaScrollView::init(scene))
        return false;
    mLongPress.stop();
    scene->setHeaderState(MenuScene::HeaderState::Compact, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);
    scene->getContentsSprite()->removeAllChildren();
    scene->createAndAddTitleWindow(vlt::LocalizeString::getInstance()->get("quest/select_helper"));
    scene->getCharaMultipleSelectData().clear();
    setCharaScrollView(CharaScrollViewMode::Helpers, {});
    return true;
}

void MenuState_Home_HelperSelect::destroy() {
    // The count is stopped before the base class tears the list down, since its callback reads
    // this screen's members.
    mLongPress.stop();
    MenuStateBase_CharaScrollView::destroy();
}

bool MenuState_Home_HelperSelect::onTouchBegan(engine::Touch* touch) {
    if (!MenuStateBase_CharaScrollView::onTouchBegan(touch))
        return false;
    mLongPress.begin(mMenuScene, [this] {
        // A press turned into a scroll has no row: the count runs on until the release.
        if (mTouchedIndex < 0)
            return false;
        MenuCharaCellActions::open(mMenuScene,
                                   mCharaScrollViewData.at(static_cast<size_t>(mTouchedIndex)),
                                   MenuState::Home_HelperDetails);
        return true;
    });
    return true;
}

void MenuState_Home_HelperSelect::onTouchEnded(engine::Touch* touch) {
    mLongPress.release();
    if (touchedCellUnder(touch) == nullptr)
        return;
    // The entry is copied, so the lookup and the page opened below work on the same helper
    // whatever happens to the list in between.
    const CharaScrollViewData entry = mCharaScrollViewData.at(static_cast<size_t>(mTouchedIndex));
    writeIntoTeams(UserData::getInstance().getChara(entry.mIndex, entry.mOwnerType));
    // After a long press has fired its change runs already, and this one is refused.
    MenuCharaCellActions::open(mMenuScene, entry, MenuState::Home_HelperInfo);
}

void MenuState_Home_HelperSelect::writeIntoTeams(CharaData* helper) {
    UserData& user = UserData::getInstance();
    for (int32_t id : user.getTeamIDs()) {
        TeamData* team = user.getTeam(id);
        // The friend cell can sit at a different position in each team, so it is asked for per
        // team. The pointer itself is passed on to each of them; no copy of the record is made
        // here.
        const CellPosition cell = team->getFriendPos();
        if (team->getType(cell) == TeamData::Type::Friend)
            team->setChara(cell, helper);
    }
}
