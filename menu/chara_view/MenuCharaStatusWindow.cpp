/*
 * Adds the cost to the shared status strip and stretches the exp bar.
 */
#include "menu/chara_view/MenuCharaStatusWindow.h"

#include "data/CharaData.h"

MenuCharaStatusWindow* MenuCharaStatusWindow::create(CharaData* chara) {
    auto* window = new MenuCharaStatusWindow();
    return engine::finishCreate(window, window->init(chara));
}

bool MenuCharaStatusWindow::init(CharaData* chara) {
    if (chara == nullptr || !initFrame())
        return false;
    // The fill arrives with x scale 0; a ratio of 0.5 shows half its width, growing from the left
    // edge.
    if (engine::ui::Scale9Sprite* fill = addStatus(*chara, engine::Rect(2, 2, 2, 2)))
        fill->setScaleX(expFigures(*chara).ratio);
    addLabel("コスト:" + std::to_string(chara->getCost()), 20, engine::Vec2::ANCHOR_BOTTOM_LEFT,
             engine::Vec2(348, 10));
    return true;
}
