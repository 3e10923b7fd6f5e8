/*
 * Supplies a fixed-size framed background that carries a callback for its owner to run.
 */
#include "ui/MenuTopButton.h"

MenuTopButton* MenuTopButton::create(const std::string& text, const Callback& callback) {
    auto* button = new MenuTopButton();
    return engine::finishCreate(button, button->init(text, callback));
}

bool MenuTopButton::init(const std::string& /*text*/, const Callback& callback) {
    if (!engine::ui::Scale9Sprite::initWithSpriteFrameName("mui000101_04.png",
                                                           engine::Rect(17, 17, 22, 22)))
        return false;
    setCascadeOpacityEnabled(true);
    setContentSize(engine::Size(544, 120));
    // An empty callback is stored as it is; calling an empty std::function throws, so whoever runs
    // it must test it first.
    mClickCallback = callback;
    return true;
}
