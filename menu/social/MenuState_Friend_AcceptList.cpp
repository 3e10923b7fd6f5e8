/*
 * Lists the received friend requests and opens the one that is touched. With none pending it shows
 * a notice that leads back instead of building the list. A touch passes the chosen entry on
 * through the scene's selection, which the next screen reads while it is built.
 */
#include "menu/social/MenuState_Friend_AcceptList.h"

#include "app/SoundManager.h"
#include "data/UserData.h"
#include "framework/LocalizeString.h"
#include "menu/MenuNotice.h"
#include "menu/MenuScene.h"
#include "ui/WindowQueue.h"

MenuState_Friend_AcceptList* MenuState_Friend_AcceptList::create(MenuScene* scene) {
    auto* screen = new MenuState_Friend_AcceptList();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Friend_AcceptList::init(MenuScene* scene) {
    if (!MenuStateBase_CharaScrollView::init(scene))
        return false;
    initListScreen(vlt::LocalizeString::getInstance()->get("menu/friend/friend_accept"));
    scene->getCharaMultipleSelectData().clear();
    if (UserData::getInstance().getPendingCount() != 0) {
        setCharaScrollView(CharaScrollViewMode::FriendRequests, nullptr);
    } else {
        MenuNotice::notice(scene, "menu/friend/friend_accept/no_friend_request", [scene] {
            scene->changeState(MenuStateHistory::Back, MenuState::None);
        });
    }
    return true;
}

void MenuState_Friend_AcceptList::onTouchEnded(engine::Touch* touch) {
    // Touches outside a cell, or on an index beyond the list's data, do nothing.
    if (touchedCellUnder(touch) == nullptr ||
        mTouchedIndex >= static_cast<int>(mCharaScrollViewData.size()))
        return;
    const CharaScrollViewData& entry = mCharaScrollViewData[static_cast<size_t>(mTouchedIndex)];
    // Index and owner type are set before the state changes, since FriendEntryScreen::initEntry
    // reads the index.
    mMenuScene->setSelectedCharaIndex(entry.mIndex);
    mMenuScene->setSelectedCharaOwnerType(entry.mOwnerType);
    mMenuScene->changeState(MenuStateHistory::Push, MenuState::Friend_Accept);
    SoundManager::getInstance().playEffect("mn_m00");
}

void MenuState_Friend_AcceptList::goBack() {
    // Ignored while a window is queued; the notice's own callback changes the state directly.
    if (WindowQueue::getInstance().getWindowCount() != 0)
        return;
    MenuStateBase_CharaScrollView::goBack();
}
