/*
 * Builds a framed button that shows one sort key by name. init sizes the frame before it calls
 * setType, because the label is centred from the content size.
 */
#include "menu/chara_view/MenuCharaSortButton.h"

#include "engine/Label.h"

MenuCharaSortButton* MenuCharaSortButton::create(MenuCharaSortData::Type type) {
    auto* button = new MenuCharaSortButton();
    return engine::finishCreate(button, button->init(type));
}

bool MenuCharaSortButton::init(MenuCharaSortData::Type type) {
    if (!MyButton2::init())
        return false;
    loadTextureNormal("mui000101_03.png", TextureResType::PLIST);
    setScale9Enabled(true);
    setCapInsets(engine::Rect(16, 16, 8, 8));
    setContentSize(engine::Size(136, 64));
    setCascadeOpacityEnabled(true);
    setZoomScale(0);
    setType(type);
    return true;
}

void MenuCharaSortButton::setType(MenuCharaSortData::Type type) {
    // The old label goes before the new one is added, so changing the key again and again leaves a
    // single text.
    removeAllChildren();
    engine::Label* label =
        engine::Label::createWithTTF(MenuCharaSortData::getLabel(type), "scmarugo.ttf", 25);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setColor(engine::Color3B::BLACK);
    label->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(label);
}
