/*
 * Pairs a visible sprite with a MyButton2 child that receives the touches. Clicks are registered
 * on that child, so the picture itself holds no listener.
 */
#include "ui/MyButton.h"

#include "framework/Button.h"
#include "ui/MyButton2.h"

MyButton* MyButton::createWithSpriteFrameName(const std::string& name, float minimumSize) {
    auto* button = new MyButton();
    return engine::finishCreate(button, button->initWithSpriteFrameName(name, minimumSize));
}

bool MyButton::initWithSpriteFrameName(const std::string& name, float minimumSize) {
    if (!engine::Sprite::initWithSpriteFrameName(name))
        return false;
    MyButton2* touchButton = MyButton2::create();
    if (touchButton == nullptr)
        return false;
    vlt::Button::addTouchButton(this, touchButton, name, minimumSize);
    return true;
}

void MyButton::addClickEventListener(const engine::ui::Widget::ccWidgetClickCallback& callback) {
    // The cast is unchecked: the touch button must remain the first child, and init must have
    // succeeded.
    static_cast<MyButton2*>(getChildren().at(0))->addClickEventListener(callback);
}
