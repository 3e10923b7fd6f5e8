/*
 * Stacks three things into one button: a nine-slice background, a centred text label and a
 * transparent MyButton2 of the same size that receives the clicks and passes them to the stored
 * callback.
 */
#include "battle/BattleMenuButton.h"

#include "engine/Label.h"
#include "ui/MyButton2.h"

namespace {

const engine::Size kSize(258, 80);

}  // namespace

BattleMenuButton* BattleMenuButton::create(const std::string& label,
                                           const std::function<void()>& callback) {
    auto* button = new BattleMenuButton();
    return engine::finishCreate(button, button->init(label, callback));
}

bool BattleMenuButton::init(const std::string& label, const std::function<void()>& callback) {
    if (!engine::ui::Scale9Sprite::initWithSpriteFrameName("mui000101_02.png",
                                                           engine::Rect(17, 17, 6, 6)))
        return false;
    setContentSize(kSize);
    const engine::Vec2 centre(kSize.width / 2, kSize.height / 2);

    engine::Label* text = engine::Label::createWithTTF(label, "scmarugo.ttf", 20);
    text->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    text->setPosition(centre);
    addChild(text);

    MyButton2* touchArea = MyButton2::create();
    touchArea->setScale9Enabled(true);
    touchArea->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    touchArea->setContentSize(kSize);
    touchArea->setOpacity(0);
    touchArea->setPosition(centre);
    // The callback is captured by value, so the caller's function object need not outlive create.
    // An empty one is skipped, because calling an empty std::function throws.
    touchArea->addClickEventListener([callback](engine::Ref*) {
        if (callback)
            callback();
    });
    addChild(touchArea);
    return true;
}

void BattleMenuButton::setGlobalZOrder(float z) {
    engine::ui::Scale9Sprite::setGlobalZOrder(z);
    // Label and touch area share one level just above the background: z = 5 puts the background at
    // 5 and both children at 5.1.
    const float above = static_cast<float>(static_cast<double>(z) + 0.1);
    for (engine::Node* child : getChildren())
        child->setGlobalZOrder(above);
}
