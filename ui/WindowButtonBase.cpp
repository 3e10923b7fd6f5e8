/*
 * Builds a button from three parts: the frame, which is the object itself, an invisible touch area
 * and a label. A click on the touch area passes through the enabled and touchable flags before it
 * reaches the callback. The window controls one flag and setEnabled the other, so neither
 * overrides the other.
 */
#include "ui/WindowButtonBase.h"

#include "engine/Label.h"
#include "ui/DrawingLevel.h"
#include "ui/MyButton2.h"

bool WindowButtonBase::init(const std::string& label, float z, const ClickCallback& click,
                            const std::string& frame, const engine::Rect& capInsets) {
    if (!engine::ui::Scale9Sprite::initWithSpriteFrameName(frame, capInsets))
        return false;
    const float buttonLevel = static_cast<float>(static_cast<double>(z) + 0.3);
    const float labelLevel = levelAbove(buttonLevel, 0.1);
    mTouchable = true;
    mEnabled = true;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // Set before the children are added, since they are centred from this size.
    setContentSize(engine::Size(168, 64));
    setGlobalZOrder(buttonLevel);
    setName("WindowButtonBase");
    // For z = 10 the button is at 10.3 and its label at about 1010.4.
    addTouchAreaAndLabel(buttonLevel, label, 20, labelLevel + 1000, click);
    return true;
}

void WindowButtonBase::addTouchAreaAndLabel(float buttonLevel, const std::string& label,
                                            float fontSize, float labelLevel,
                                            const ClickCallback& click) {
    const engine::Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);

    MyButton2* touchArea = MyButton2::create();
    touchArea->setScale9Enabled(true);
    touchArea->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // Extends 8 beyond the 168 × 64 frame on each side.
    touchArea->setContentSize(engine::Size(184, 80));
    touchArea->setGlobalZOrder(buttonLevel);
    touchArea->setName("WindowButtonBase/button");
    touchArea->setOpacity(0);
    touchArea->setPosition(centre);
    touchArea->addClickEventListener([this, click](engine::Ref*) {
        // The flags are read at the time of the click, so later changes apply to this same
        // listener. An empty callback is skipped.
        if (mEnabled && mTouchable && click)
            click();
    });
    addChild(touchArea);

    engine::Label* text = engine::Label::createWithTTF(label, "scmarugo.ttf", fontSize);
    text->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    text->setGlobalZOrder(labelLevel);
    text->setName("WindowButtonBase/label");
    text->setPosition(centre);
    addChild(text);
}

// Leaves touchable alone: a disabled button stays dead even after the window's pop-in makes its
// buttons touchable again.
void WindowButtonBase::setEnabled(bool enabled) {
    mEnabled = enabled;
    setColor(enabled ? engine::Color3B::WHITE : engine::Color3B(127, 127, 127));
}
