#pragma once

#include "menu/LongPressWatcher.h"
#include "menu/chara_view/MenuStateTemplate_CharaInfo.h"

#include <memory>

// The info page of the character picked for a team cell (MenuState 28). Its button puts the
// character into the chosen cell of the team in use and goes back to the team editor past the
// picker, which sends the changed team first; a long press on the character opens its details
// page (29).
class MenuState_Chara_TeamEdit_CharaInfo : public MenuStateTemplate_CharaInfo {
public:
    static MenuState_Chara_TeamEdit_CharaInfo* create(MenuScene* scene);

    using MenuStateTemplate_CharaInfo::init;
    bool init(MenuScene* scene) override;
    bool isAfterLoadRequired() override;
    void afterLoad(const Continuation& continuation) override;

protected:
    MenuState_Chara_TeamEdit_CharaInfo() = default;

private:
    void placeCharacter();
    void listenForLongPress();

    LongPressWatcher mLongPress;
    // Gone with the screen, so that the long-press listener then does nothing.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
