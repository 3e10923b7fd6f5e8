/*
 * Builds a gold-framed nine-slice button in a single pass. The frame is loaded first because
 * everything after it needs a working sprite; a missing frame makes init return false, and
 * finishCreate receives that result along with the button.
 */
#include "ui/LastPlayWindowButton.h"

#include "ui/DrawingLevel.h"

LastPlayWindowButton* LastPlayWindowButton::create(const std::string& label, float z,
                                                   const ClickCallback& click) {
    auto* button = new LastPlayWindowButton();
    return engine::finishCreate(button, button->init(label, z, click));
}

bool LastPlayWindowButton::init(const std::string& label, float z, const ClickCallback& click) {
    if (!engine::ui::Scale9Sprite::initWithSpriteFrameName("mui000101_16.png",
                                                           engine::Rect(21, 21, 14, 14)))
        return false;
    // Tint and opacity set on the button also reach its children, including the label.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setContentSize(engine::Size(312, 82));
    setGlobalZOrder(z);
    setName("WindowButtonBase");
    // The label goes 0.1 above z, so that the frame does not cover it.
    addTouchAreaAndLabel(z, label, 30, levelAbove(z, 0.1), click);
    setTouchable(true);
    setEnabled(true);
    return true;
}
