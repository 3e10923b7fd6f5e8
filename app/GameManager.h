#pragma once

#include "engine/Director.h"
#include "engine/Types.h"
#include "framework/Singleton.h"

// FIXME: stand-in until the game manager lands; it holds only what the buttons and windows use
// of it (the one-button touch lock and the usable screen size) and is replaced whole.
class GameManager : public vlt::Singleton<GameManager> {
public:
    // The one-button touch lock: true while some button holds it. Only the touch-locked buttons
    // read and write it.
    bool getActiveButtonEnabled() const { return mActiveButtonEnabled; }
    void setActiveButtonEnabled(bool enabled) { mActiveButtonEnabled = enabled; }

    // The visible screen size less the status bar, which has no height on Android.
    engine::Size getSize() const { return engine::Director::getInstance()->getVisibleSize(); }

private:
    bool mActiveButtonEnabled = false;
};
