/*
 * Shows the friends as a scrolling list and turns a touch on a row into one of two pushes: the
 * details screen for a long press, the info screen for a tap. Either way selectTouchedCell() has
 * to succeed before the state changes. onTouchBegan() starts the watch and onTouchEnded() asks it
 * whether it has fired, so one touch never pushes both.
 */
#include "menu/social/MenuState_Friend_List.h"

#include "app/SoundManager.h"
#include "data/UserData.h"
#include "framework/LocalizeString.h"
#include "menu/MenuNotice.h"
#include "menu/MenuScene.h"
#include "ui/WindowQueue.h"

MenuState_Friend_List* MenuState_Friend_List::create(MenuScene* scene) {
    auto* screen = new MenuState_Friend_List();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Friend_List::init(MenuScene* scene) {
    if (!MenuStateBase_CharaScrollView::init(scene))
        return false;
    mLongPress.stop();
    initListScreen(vlt::LocalizeString::getInstance()->get("menu/friend/friend_list"));
    if (UserData::getInstance().hasFriend()) {
        setCharaScrollView(CharaScrollViewMode::Friends, nullptr);
    } else {
        // Without friends no scroll view is set up, yet init() succeeds: the screen stays up until
        // the notice's callback goes back.
        MenuNotice::notice(scene, "menu/friend/friend_list/no_friends", [scene] {
            scene->changeState(MenuStateHistory::Back, MenuState::None);
        });
    }
    return true;
}

void MenuState_Friend_List::destroy() {
    mLongPress.stop();
    MenuStateBase_CharaScrollView::destroy();
}

bool MenuState_Friend_List::onTouchBegan(engine::Touch* touch) {
    if (!MenuStateBase_CharaScrollView::onTouchBegan(touch))
        return false;
    // A negative index means that the touch hit no row, and then there is nothing to watch.
    if (mTouchedIndex >= 0 && !mLongPress.isLongPressing()) {
        mLongPress.begin(mMenuScene, [this] {
            // A scroll since the touch began leaves no row touched: wait for the release.
            if (!selectTouchedCell())
                return false;
            SoundManager::getInstance().playEffect("mn_m00");
            mMenuScene->changeState(MenuStateHistory::Push, MenuState::Home_HelperDetails);
            return true;
        });
    }
    return true;
}

void MenuState_Friend_List::onTouchEnded(engine::Touch* touch) {
    // Read before release() changes the state of the watch.
    const bool firedDuringTouch = mLongPress.hasFired();
    mLongPress.release();
    // No push follows when the long press already made one, when the finger is lifted off the
    // touched row, or when no row can be selected. The selection is tested last, so it happens
    // only for a real tap.
    if (firedDuringTouch || touchedCellUnder(touch) == nullptr || !selectTouchedCell())
        return;
    mMenuScene->changeState(MenuStateHistory::Push, MenuState::Friend_Info);
    SoundManager::getInstance().playEffect("mn_m00");
}

void MenuState_Friend_List::goBack() {
    if (WindowQueue::getInstance().getWindowCount() != 0)
        return;
    MenuStateBase_CharaScrollView::goBack();
}
