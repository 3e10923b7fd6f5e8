/*
 * Draws a badge as a single sprite, with a label child for the number form only. After init,
 * setValue drives both text and visibility, and visibility itself serves as the record of whether
 * the badge is shown.
 */
#include "ui/MenuBadge.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"

#include <string>

namespace {

constexpr float kFadeSeconds = 1.0f / 6;

}  // namespace

MenuBadge* MenuBadge::create(int value, bool markOnly) {
    auto* badge = new MenuBadge();
    return engine::finishCreate(badge, badge->init(value, markOnly));
}

bool MenuBadge::init(int value, bool markOnly) {
    if (!engine::Sprite::init())
        return false;
    mMarkOnly = markOnly;
    // The fades run on the badge alone; cascading carries them to the number.
    setCascadeOpacityEnabled(true);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    if (markOnly) {
        setSpriteFrame("mui010103_01.png");
    } else {
        setSpriteFrame("mui010103_02.png");
        engine::Label* label =
            engine::Label::createWithTTF(std::to_string(value), "scmarugo.ttf", 20);
        label->setCascadeOpacityEnabled(true);
        label->setColor(engine::Color3B::WHITE);
        label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        // The content size comes from the sprite frame, so the plate must be set before the label
        // is centred.
        label->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        label->setName("label");
        addChild(label);
    }
    // Starting hidden lets setValue treat the first value as a change: 0 leaves the badge hidden,
    // 5 shows it.
    setVisible(false);
    setValue(value);
    return true;
}

void MenuBadge::setValue(int value) {
    if (value == 0) {
        if (isVisible()) {
            runAction(engine::Sequence::create(engine::FadeTo::create(kFadeSeconds, 0),
                                               engine::Hide::create()));
        }
        return;
    }
    // A mark-only badge has no "label" child to look up.
    if (!mMarkOnly) {
        static_cast<engine::Label*>(getChildByName("label"))->setString(std::to_string(value));
    }
    if (!isVisible()) {
        stopAllActions();
        setVisible(true);
        runAction(engine::FadeTo::create(kFadeSeconds, 255));
    }
}
