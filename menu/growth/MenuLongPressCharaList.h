#pragma once

#include "app/SoundManager.h"
#include "engine/Node.h"
#include "menu/LongPressWatcher.h"
#include "menu/MenuScene.h"
#include "menu/MenuState.h"

namespace engine {
class Touch;
}

// The touches of a growth screen's character grid over one of the list templates: a touch that
// begins on a cell starts the long-press watch, whose action is the screen's openDetails; the
// release ends it, and, unless the long press fired, a release on the touched cell is a tap,
// which the screen handles in onCellTapped. The watch ends with the screen.
template <class Base>
class MenuLongPressCharaList : public Base {
public:
    void destroy() override {
        mLongPress.stop();
        Base::destroy();
    }

    bool onTouchBegan(engine::Touch* touch) override {
        if (!Base::onTouchBegan(touch))
            return false;
        if (this->mTouchedIndex >= 0 && !mLongPress.isLongPressing())
            mLongPress.begin(this->mMenuScene, [this] { return openDetails(); });
        return true;
    }

    void onTouchEnded(engine::Touch* touch) override {
        const bool firedDuringTouch = mLongPress.hasFired();
        mLongPress.release();
        // The release of a long press that opened the details is no tap.
        if (firedDuringTouch)
            return;
        engine::Node* cell = this->touchedCellUnder(touch);
        if (cell == nullptr ||
            this->mTouchedIndex >= static_cast<int>(this->mCharaScrollViewData.size()))
            return;
        onCellTapped(cell);
    }

protected:
    // The watcher's action; true when it acted, false to keep waiting for the release.
    virtual bool openDetails() = 0;
    // A tap on cell, the built cell of the touched entry (mTouchedIndex, within the entries).
    virtual void onCellTapped(engine::Node* cell) = 0;

    // The usual action: the touched character becomes the menu scene's selection and the
    // details screen is pushed. A scroll since the touch began leaves no cell touched: then it
    // does nothing and the watch waits for the release.
    bool openTouchedDetails(MenuState details) {
        if (!this->selectTouchedCell())
            return false;
        SoundManager::getInstance().playEffect("mn_m00");
        this->mMenuScene->changeState(MenuStateHistory::Push, details);
        return true;
    }

private:
    LongPressWatcher mLongPress;
};
