#pragma once

#include "menu/chara_view/MenuStateTemplate_CharaDetails.h"

// The details page of a box character opened from team editing (MenuState 29), with its
// protect lock. Every toggle sends the flag at once without covering the screen, so quick
// toggles queue one request each; the new mark stays.
class MenuState_Chara_TeamEdit_CharaDetails : public MenuStateTemplate_CharaDetails {
public:
    static MenuState_Chara_TeamEdit_CharaDetails* create(MenuScene* scene);

    using MenuStateTemplate_CharaDetails::init;
    bool init(MenuScene* scene) override;
    bool isAfterLoadRequired() override;
    void afterLoad(const Continuation& continuation) override;

protected:
    MenuState_Chara_TeamEdit_CharaDetails() = default;
};
