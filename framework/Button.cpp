/*
 * Lays an invisible engine button over a sprite so that the picture reacts to taps. The sprite's
 * frame is loaded first, because addTouchButton centres and scales the button by the sprite's
 * content size. addClickEventListener casts child 0 without a check, so it needs a successful init
 * and no other child ahead of the button.
 */
#include "framework/Button.h"

namespace vlt {

Button* Button::createWithSpriteFrameName(const std::string& name, float minimumSize) {
    auto* button = new Button();
    return engine::finishCreate(button, button->initWithSpriteFrameName(name, minimumSize));
}

bool Button::initWithSpriteFrameName(const std::string& name, float minimumSize) {
    if (!engine::Sprite::initWithSpriteFrameName(name))
        return false;
    engine::ui::Button* touchButton = engine::ui::Button::create();
    if (touchButton == nullptr)
        return false;
    addTouchButton(this, touchButton, name, minimumSize);
    return true;
}

void Button::addClickEventListener(const engine::ui::Widget::ccWidgetClickCallback& callback) {
    auto* touchButton = static_cast<engine::ui::Button*>(getChildren().at(0));
    touchButton->addClickEventListener(callback);
}

void Button::addTouchButton(engine::Sprite* sprite, engine::ui::Button* touchButton,
                            const std::string& name, float minimumSize) {
    touchButton->loadTextureNormal(name, engine::ui::Widget::TextureResType::PLIST);
    touchButton->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    touchButton->setOpacity(0);
    const engine::Size& size = sprite->getContentSize();
    touchButton->setPosition(size.width / 2, size.height / 2);
    touchButton->setZoomScale(0);
    sprite->addChild(touchButton);
    // The smaller side sets one scale for both axes: a 40 by 80 frame with a minimum of 60 gets
    // 1.5, a touch area of 60 by 120.
    if (size.width < size.height) {
        if (minimumSize > size.width)
            touchButton->setScale(minimumSize / size.width);
    } else if (minimumSize > size.height) {
        touchButton->setScale(minimumSize / size.height);
    }
}

}  // namespace vlt
