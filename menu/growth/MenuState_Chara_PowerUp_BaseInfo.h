#pragma once

#include "menu/chara_view/MenuStateTemplate_CharaInfo.h"
#include "menu/LongPressWatcher.h"

// The chosen power-up base: its details under a title bar with its number, name and rarity
// stars, and one button on to the power-up confirmation. The first visit after the power-up
// was opened or finished clears the material selection. A long press in the middle band opens
// the base's details.
class MenuState_Chara_PowerUp_BaseInfo : public MenuStateTemplate_CharaInfo {
public:
    static MenuState_Chara_PowerUp_BaseInfo* create(MenuScene* scene);

    using MenuStateTemplate_CharaInfo::init;
    bool init(MenuScene* scene) override;
    void destroy() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    MenuState_Chara_PowerUp_BaseInfo() = default;

    void addTitleContent();
    bool openDetails();

    LongPressWatcher mLongPress;
};
