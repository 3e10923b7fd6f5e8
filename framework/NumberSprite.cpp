/*
 * Shows an integer as a row of digit sprites, taking digits off the low end with % 10 and / 10.
 * setValue() either changes the frames of the present children or rebuilds them, and both paths
 * rely on the children being in units-first order. init() must store the frame format before it
 * calls setValue(), since frameName() reads it.
 */
#include "framework/NumberSprite.h"

#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "framework/Math.h"
#include "framework/StringUtils.h"

namespace vlt {

NumberSprite* NumberSprite::create(int value, const std::string& frameFormat, int digitCount) {
    auto* number = new NumberSprite();
    return engine::finishCreate(number, number->init(value, frameFormat, digitCount));
}

bool NumberSprite::init(int value, const std::string& frameFormat, int digitCount) {
    if (!engine::Sprite::init())
        return false;
    mFrameFormat = frameFormat;
    mGlobalZOrder = 0;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setValue(value, digitCount);
    return true;
}

std::string NumberSprite::frameName(int digit) const {
    return StringUtils::format(mFrameFormat, {digit});
}

void NumberSprite::setValue(int value, int digitCount) {
    // The battle passes negative numbers; they have no digit pictures and show nothing.
    const int count = value < 0 ? 0 : (digitCount > 0 ? digitCount : Math::getDigits(value));

    // A count of 0 skips this path, so a negative value reaches the rebuild below, which removes
    // the old digits and sets the width to 0.
    if (count > 0 && getChildrenCount() == static_cast<size_t>(count)) {
        int rest = value;
        for (engine::Node* child : getChildren()) {
            if (auto* digit = dynamic_cast<engine::Sprite*>(child))
                digit->setSpriteFrame(frameName(rest % 10));
            rest /= 10;
        }
        return;
    }

    removeAllChildren();
    engine::Size cell;
    if (engine::SpriteFrame* zero =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName(0)))
        cell = zero->getOriginalSize();
    setContentSize(engine::Size(count * cell.width, cell.height));

    int rest = value;
    // Value 42 with three digits puts 2 at two cell widths, 4 at one and a leading 0 at x = 0.
    // Value 1234 with two digits stops after 4 and 3.
    for (int i = 0; i < count; ++i, rest /= 10) {
        const std::string name = frameName(rest % 10);
        engine::Sprite* digit = engine::Sprite::createWithSpriteFrameName(name);
        // A missing frame leaves its cell empty; the other digits keep their places because x
        // comes from i.
        if (digit == nullptr) {
            engine::log("NumberSprite: no sprite frame \"%s\"", name.c_str());
            continue;
        }
        digit->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        digit->setGlobalZOrder(mGlobalZOrder);
        digit->setPosition((count - 1 - i) * cell.width, 0);
        addChild(digit);
    }
}

void NumberSprite::setGlobalZOrder(float globalZOrder) {
    mGlobalZOrder = globalZOrder;
    engine::Sprite::setGlobalZOrder(globalZOrder);
    for (engine::Node* child : getChildren())
        child->setGlobalZOrder(globalZOrder);
}

}  // namespace vlt
