#pragma once

#include "engine/Vector.h"
#include "menu/LongPressWatcher.h"
#include "menu/MenuStateBase.h"

class CharaData;
class MenuCharaSprite;
namespace engine {
class Node;
struct Vec2;
}  // namespace engine

// The characters of the last draw (MenuState 65): a grid of icons, five to a row, in draw order,
// each new one with a bouncing NEW mark. Right after the reveal the icons slide in one by one;
// built again later they stand in place at once. A tap or a 17-frame hold opens the character's
// details; back returns to the gacha page the draw was made from.
class MenuState_Gacha_ShowDrawChara : public MenuStateBase {
public:
    static MenuState_Gacha_ShowDrawChara* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void goBack() override;
    void destroy() override;

    // The grid place of the i-th drawn character in the grid holder.
    static engine::Vec2 gridPlaceOf(int i);

protected:
    MenuState_Gacha_ShowDrawChara() = default;

private:
    // The index in mIcons of the icon under the touch, or -1.
    int iconAt(engine::Touch* touch) const;
    void openDetails(int icon);

    engine::Vector<MenuCharaSprite*> mIcons;
    // The drawn records behind the icons, by the same index.
    engine::Vector<CharaData*> mCharas;
    // Whether the current touch began the hold, so that a hold which fired is no tap.
    bool mHoldStarted = false;
    engine::Node* mGrid = nullptr;
    LongPressWatcher mHold;
};
