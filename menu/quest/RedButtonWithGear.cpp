/*
 * Builds a start button from two turning gears, a stretched button picture and a label, all below
 * one node. The look is changed by tinting that node, and colour cascading carries the tint to the
 * parts. The enabled flag only records the current look; the click listener does not consult it.
 */
#include "menu/quest/RedButtonWithGear.h"

#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "ui/MyButton2.h"

namespace {

constexpr float kGearInset = 12;
constexpr float kGearTurn = 90;
constexpr float kGearTurnSeconds = 2.0f;
constexpr float kTintSeconds = 1.0f / 6;
const engine::Size kStandardSize(340, 80);
const engine::Color3B kDisabledTint(100, 100, 100);

// A turn of 90 degrees in 2 seconds, repeated, makes a full circle in 8 seconds. The sign sets the
// direction, and the two gears get opposite ones. Without the gear picture the button is built
// without gears.
void addGear(engine::Node* parent, float x, float turn) {
    engine::Sprite* gear = engine::Sprite::createWithSpriteFrameName("mui000101_31.png");
    if (gear == nullptr)
        return;
    gear->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    gear->setPosition(x, parent->getContentSize().height / 2);
    gear->runAction(
        engine::RepeatForever::create(engine::RotateBy::create(kGearTurnSeconds, turn)));
    parent->addChild(gear);
}

}  // namespace

RedButtonWithGear* RedButtonWithGear::create(const std::string& text, const Callback& callback) {
    return create(text, kStandardSize, callback);
}

RedButtonWithGear* RedButtonWithGear::create(const std::string& text, const engine::Size& size,
                                             const Callback& callback) {
    auto* button = new RedButtonWithGear();
    return engine::finishCreate(button, button->init(text, size, callback));
}

bool RedButtonWithGear::init(const std::string& text, const engine::Size& size,
                             const Callback& callback) {
    if (!engine::Node::init())
        return false;
    mEnabled = true;
    // Needed for setEnabled, whose tint runs on this node and would otherwise not reach the
    // children.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setContentSize(size);

    // The gears are added before the button, so it is drawn over them and covers their inner
    // parts.
    addGear(this, size.width - kGearInset, kGearTurn);
    addGear(this, kGearInset, -kGearTurn);

    MyButton2* button = MyButton2::create();
    button->loadTextureNormal("mui000101_30.png", engine::ui::Widget::TextureResType::PLIST);
    button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    button->setScale9Enabled(true);
    button->setCapInsets(engine::Rect(34, 20, 36, 40));
    button->setContentSize(size);
    button->setPosition(size.width / 2, size.height / 2);
    button->setCascadeOpacityEnabled(true);
    button->setCascadeColorEnabled(true);
    // Keeps the button from growing when pressed.
    button->setZoomScale(0);
    button->addClickEventListener([callback](engine::Ref*) {
        if (callback)
            callback();
    });

    engine::Label* label = engine::Label::createWithTTF(text, "scmarugo.ttf", 30);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2), 0);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    label->setPosition(size.width / 2, size.height / 2);
    button->addChild(label);
    addChild(button);
    return true;
}

// Stopping a tint that is still running keeps two from competing; the new one starts from the
// colour reached so far.
void RedButtonWithGear::setEnabled(bool enabled) {
    if (enabled == mEnabled)
        return;
    mEnabled = enabled;
    // The gears turn by their own actions, which go on.
    stopAllActions();
    runAction(
        engine::TintTo::create(kTintSeconds, enabled ? engine::Color3B::WHITE : kDisabledTint));
}
