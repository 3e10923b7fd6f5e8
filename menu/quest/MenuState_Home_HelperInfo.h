#pragma once

#include "menu/LongPressWatcher.h"
#include "menu/chara_view/MenuStateTemplate_CharaInfo.h"

// The chosen helper's info page: its details under a title bar with the owner's name, ID and
// favourite mark, and one decision button on to the team check. A long press on the picture
// opens the helper's details.
class MenuState_Home_HelperInfo : public MenuStateTemplate_CharaInfo {
public:
    static MenuState_Home_HelperInfo* create(MenuScene* scene);

    using MenuStateTemplate_CharaInfo::init;
    bool init(MenuScene* scene) override;
    void destroy() override;
    // Refused while the screen changes or a press is held; a press on the picture starts the
    // long-press count.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

protected:
    MenuState_Home_HelperInfo() = default;

private:
    void addOwnerToTitle();

    LongPressWatcher mLongPress;
};
