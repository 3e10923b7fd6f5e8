/*
 * Lays a button without a picture over a tinted rectangle of the same size. The button's touch
 * events drive mLock, and a click runs the caller's callback through mLock.click(), so both
 * listeners work on the same lock state. Leaving the scene releases the lock too.
 */
#include "ui/ColorButton.h"

#include "engine/ui/Button.h"

namespace vlt {

ColorButton* ColorButton::create(const engine::Size& size, const engine::Color3B& colour,
                                 int opacity) {
    auto* button = new ColorButton();
    return engine::finishCreate(button, button->init(size, colour, opacity));
}

bool ColorButton::init(const engine::Size& size, const engine::Color3B& colour, int opacity) {
    if (!engine::Sprite::init())
        return false;
    mLock = TouchLockOwner();
    // Colour and opacity are set on this node, which draws nothing itself; the rectangle gets them
    // through the cascade.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setColor(colour);
    setName("ColorButton");
    // The mask wraps rather than clamps: 300 gives 44, 256 gives 0 and -1 gives 255.
    setOpacity(static_cast<uint8_t>(opacity & 0xFF));

    engine::Sprite* rectangle = engine::Sprite::create();
    if (rectangle == nullptr)
        return false;
    rectangle->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    rectangle->setName("ColorButton/name");
    rectangle->setPosition(engine::Vec2::ZERO);
    rectangle->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    addChild(rectangle);

    engine::ui::Button* button = engine::ui::Button::create();
    if (button == nullptr)
        return false;
    button->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    // Scale-9 lets the button take the given size instead of a picture's.
    button->setScale9Enabled(true);
    button->setContentSize(size);
    button->setName("ColorButton/button");
    button->setPosition(engine::Vec2::ZERO);
    // ENDED arrives before the click listener runs, so the lock sees ended() and then click(). A
    // cancelled touch brings no click, hence released().
    button->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        using Type = engine::ui::Widget::TouchEventType;
        switch (type) {
            case Type::BEGAN:
                mLock.began();
                break;
            case Type::MOVED:
                break;
            case Type::ENDED:
                mLock.ended();
                break;
            case Type::CANCELED:
                mLock.released();
                break;
        }
    });
    addChild(button);
    return true;
}

// Relies on init() adding the rectangle first and the button second; the cast is unchecked, so
// another child order would break it.
engine::ui::Widget* ColorButton::touchButton() const {
    return static_cast<engine::ui::Widget*>(getChildren().at(1));
}

void ColorButton::setClickCallback(const engine::ui::Widget::ccWidgetClickCallback& callback) {
    touchButton()->addClickEventListener([this, callback](engine::Ref* sender) {
        // The callback may remove this button from its parent: keep it until the lock is done.
        retain();
        mLock.click([&] { callback(sender); });
        release();
    });
}

void ColorButton::onExit() {
    // Before the base runs the caller's exit callback, which may let go of this button.
    mLock.released();
    engine::Sprite::onExit();
}

// Children do not inherit a global level: without the loop the rectangle and touch area would stay
// at their old one.
void ColorButton::setGlobalZOrder(float globalZOrder) {
    engine::Sprite::setGlobalZOrder(globalZOrder);
    for (engine::Node* child : getChildren())
        child->setGlobalZOrder(globalZOrder);
}

}  // namespace vlt
