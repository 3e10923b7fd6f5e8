#pragma once

#include <cstdint>

#include "app/SceneBase.h"
#include "data/CharaOwnerType.h"
#include "framework/AutoreleaseObject.h"
#include "menu/MenuState.h"

namespace engine {
class Scene;
}
class MenuStateBase;

// FIXME: stand-in for the menu scene until the menu framework lands: what the login answer,
// the purchase handler and the quest start use of it: the quest screens' selections, the
// purchasing flag, the current screen and its change, the retry window.
class MenuScene : public SceneBase {
public:
    // 0: the ordinary entry after login.
    enum Flag : int32_t { Normal = 0 };

    // A new engine scene holding the menu scene, which is added only when its init succeeds
    // (the data file's signature holds).
    static engine::Scene* createScene(Flag flag);
    static MenuScene* create(Flag flag);

    Flag getFlag() const { return mFlag; }

    // A window with the text of "retry_request" and "ok", whose ok resends the queue front.
    void createAndAddRetryWindow();

    int32_t getSelectedAreaID() const { return mSelectedAreaID; }
    void setSelectedAreaID(int32_t areaID) { mSelectedAreaID = areaID; }
    int32_t getSelectedCharaIndex() const { return mSelectedCharaIndex; }
    void setSelectedCharaIndex(int32_t index) { mSelectedCharaIndex = index; }
    CharaOwnerType getSelectedCharaOwnerType() const { return mSelectedCharaOwnerType; }
    void setSelectedCharaOwnerType(CharaOwnerType owner) { mSelectedCharaOwnerType = owner; }

    // True while a gem purchase started from the gem shop waits for its result.
    bool getPurchasingFlag() const { return mPurchasingFlag; }
    void setPurchasingFlag(bool purchasing) { mPurchasingFlag = purchasing; }

    // The current screen; empty while none is shown.
    AutoreleaseObject<MenuStateBase*>& getMenuState() { return mMenuState; }
    // Shows a new screen of that number in place of the current one.
    void changeState(MenuStateHistory history, MenuState state);

protected:
    MenuScene() = default;
    bool init(Flag flag);

private:
    Flag mFlag = Normal;
    int32_t mSelectedAreaID = 0;
    int32_t mSelectedCharaIndex = 0;
    CharaOwnerType mSelectedCharaOwnerType = CharaOwnerType::Friend;
    bool mPurchasingFlag = false;
    AutoreleaseObject<MenuStateBase*> mMenuState;
};
