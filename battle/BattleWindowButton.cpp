/*
 * Sets up a window button with the battle's picture, of which the 6 by 6 area starting at (17, 17)
 * stretches with the size.
 */
#include "battle/BattleWindowButton.h"

BattleWindowButton* BattleWindowButton::create(const std::string& label, float z,
                                               const ClickCallback& click) {
    auto* button = new BattleWindowButton();
    return engine::finishCreate(button, button->init(label, z, click));
}

bool BattleWindowButton::init(const std::string& label, float z, const ClickCallback& click) {
    return WindowButtonBase::init(label, z, click, "ui011402_01.png", engine::Rect(17, 17, 6, 6));
}
