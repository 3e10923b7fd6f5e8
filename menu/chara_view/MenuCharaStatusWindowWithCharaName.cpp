/*
 * Shows who the character is in the shared frame: a number line above a name line, each value
 * placed after the measured width of its caption.
 */
#include "menu/chara_view/MenuCharaStatusWindowWithCharaName.h"

#include "data/CharaData.h"
#include "engine/Label.h"

MenuCharaStatusWindowWithCharaName* MenuCharaStatusWindowWithCharaName::create(CharaData* chara) {
    auto* window = new MenuCharaStatusWindowWithCharaName();
    return engine::finishCreate(window, window->init(chara));
}

bool MenuCharaStatusWindowWithCharaName::init(CharaData* chara) {
    if (chara == nullptr || !initFrame())
        return false;
    const engine::Vec2 anchor = engine::Vec2::ANCHOR_BOTTOM_LEFT;
    engine::Label* numberCaption = addLabel("NO.", 22, anchor, engine::Vec2(8, 44));
    addLabel(std::to_string(chara->getCharaID()), 22, anchor, rightOf(numberCaption), kLvLabelTag);
    engine::Label* nameCaption = addLabel("キャラ名：", 22, anchor, engine::Vec2(8, 10));
    // The name takes the HP tag, so getHPLabel returns the name here, just as getLvLabel returns
    // the chara number.
    addLabel(chara->getName(), 22, anchor, rightOf(nameCaption), kHPLabelTag);
    return true;
}
