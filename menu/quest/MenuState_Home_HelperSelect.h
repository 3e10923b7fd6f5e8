#pragma once

#include "menu/LongPressWatcher.h"
#include "menu/chara_view/MenuStateBase_CharaScrollView.h"

class CharaData;

// The helpers offered before a quest (the character list's helper mode): friends who may help
// now, then the guests the home screen drew. A tap writes the helper into the friend cell of
// every team, names it as the menu scene's selection and opens its info page; a long press
// opens its details instead.
class MenuState_Home_HelperSelect : public MenuStateBase_CharaScrollView {
public:
    static MenuState_Home_HelperSelect* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    void destroy() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    // Puts helper into the friend cell of every team. A team without a friend cell stays as it
    // is: its first cell holds the player's own leader or member.
    static void writeIntoTeams(CharaData* helper);

protected:
    MenuState_Home_HelperSelect() = default;

private:
    LongPressWatcher mLongPress;
};
