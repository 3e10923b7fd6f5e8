/*
 * Builds a shorter details window by calling the static helpers of the full one with a lower
 * panel. The plate, icon and two status windows are placed once, and the plain status window is
 * later found again by its tag.
 */
#include "menu/chara_view/MenuCharaDetailsWindowWithCharaName.h"

#include "data/CharaData.h"
#include "engine/ui/Scale9Sprite.h"
#include "menu/chara_view/MenuCharaDetailsWindow.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/chara_view/MenuCharaStatusWindow.h"
#include "menu/chara_view/MenuCharaStatusWindowWithCharaName.h"

MenuCharaDetailsWindowWithCharaName* MenuCharaDetailsWindowWithCharaName::create(CharaData* chara,
                                                                                 int mode) {
    auto* window = new MenuCharaDetailsWindowWithCharaName();
    return engine::finishCreate(window, window->init(chara, mode));
}

bool MenuCharaDetailsWindowWithCharaName::init(CharaData* chara, int /*mode*/) {
    if (!engine::Node::init() || chara == nullptr)
        return false;
    setCascadeOpacityEnabled(true);
    // The content size matches the full details window although the panel is only 168 high, so
    // anchoring and measuring treat both alike.
    setContentSize(engine::Size(632, 429));

    // Again 4 above the panel: 168 + 4. Changing the panel height means moving the plate.
    MenuCharaDetailsWindow::addTribePlate(this, *chara, 172);
    engine::ui::Scale9Sprite* panel = MenuCharaDetailsWindow::addPanel(this, 168);
    // A missing panel leaves a valid window with just the plate.
    if (panel == nullptr)
        return true;
    const engine::Vec2 bottomLeft = engine::Vec2::ANCHOR_BOTTOM_LEFT;
    // 84 is half of 168, so the icon is centred vertically.
    MenuCharaDetailsWindow::addPart(panel,
                                    MenuCharaSprite::create(chara, MenuCharaSprite::Type::Normal),
                                    engine::Vec2::ANCHOR_MIDDLE, engine::Vec2(84, 84));
    MenuCharaDetailsWindow::addPart(panel, MenuCharaStatusWindowWithCharaName::create(chara),
                                    bottomLeft, engine::Vec2(171, 84), kNamedStatusWindowTag);
    MenuCharaDetailsWindow::addPart(panel, MenuCharaStatusWindow::create(chara), bottomLeft,
                                    engine::Vec2(171, 5), kStatusWindowTag);
    return true;
}

MenuCharaStatusWindowBase* MenuCharaDetailsWindowWithCharaName::getStatusWindow() const {
    engine::Node* panel = getChildByTag(MenuCharaDetailsWindow::kPanelTag);
    // This class's own tag, 2, is meant here; in the full details window the constant of the same
    // name is 1.
    return panel != nullptr
               ? dynamic_cast<MenuCharaStatusWindowBase*>(panel->getChildByTag(kStatusWindowTag))
               : nullptr;
}
