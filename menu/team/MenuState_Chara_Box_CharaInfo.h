#pragma once

#include "menu/chara_view/MenuStateTemplate_CharaInfo.h"

// The info page of a box character (MenuState 46) with its protect lock on the title bar and a
// button to its details page (47). A toggle sends nothing at once: it marks the team in use as
// changed, and leaving the page then sends the character's flag as it stands.
class MenuState_Chara_Box_CharaInfo : public MenuStateTemplate_CharaInfo {
public:
    static MenuState_Chara_Box_CharaInfo* create(MenuScene* scene);

    using MenuStateTemplate_CharaInfo::init;
    bool init(MenuScene* scene) override;
    bool isAfterLoadRequired() override;
    void afterLoad(const Continuation& continuation) override;

protected:
    MenuState_Chara_Box_CharaInfo() = default;
};
