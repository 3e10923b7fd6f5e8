/*
 * Sets up a character list with a two-button panel along the bottom of the contents area. init
 * runs the base init, then the list screen with its title, then buildSelection, which makes the
 * panel, fills the list and lays the panel on top. buildSelection is static and works through the
 * screen it is given, so a list screen that does not derive from this class can use the same
 * layout.
 */
#include "menu/chara_view/MenuStateTemplate_MultipleSelectCharaScrollView.h"

#include "engine/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "menu/MenuScene.h"
#include "ui/MyButton2.h"

namespace {

constexpr int32_t kMaterialSelection = 0x38;
constexpr float kButtonInset = 20;

// A panel button: the framed 120 × 104 button with its text, anchored at its middle-left or
// middle-right.
MyButton2* panelButton(
    const std::string& name, const std::string& text, const engine::Vec2& anchor,
    const engine::Vec2& position,
    const MenuStateTemplate_MultipleSelectCharaScrollView::ButtonCallback& onTap) {
    MyButton2* button = MyButton2::create();
    button->loadTextureNormal("mui000101_02.png", engine::ui::Widget::TextureResType::PLIST);
    button->setAnchorPoint(anchor);
    button->setScale9Enabled(true);
    // The frame's corners, 17 wide and high at the top left, keep their size while the rest is
    // stretched to 120 × 104.
    button->setCapInsets(engine::Rect(17, 17, 6, 6));
    button->setCascadeOpacityEnabled(true);
    button->setContentSize(engine::Size(120, 104));
    button->setPosition(position);
    button->setZoomScale(0);
    button->addClickEventListener(onTap);
    button->setName(name);
    engine::Label* label = engine::Label::createWithTTF(text, "scmarugo.ttf", 22);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    label->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    button->addChild(label);
    return button;
}

}  // namespace

bool MenuStateTemplate_MultipleSelectCharaScrollView::init(
    MenuScene* scene, const std::string& title, const std::string& leftText,
    const std::string& rightText, const ButtonCallback& onLeft, const ButtonCallback& onRight) {
    if (!MenuStateBase_CharaScrollView::init(scene))
        return false;
    initListScreen(title);
    buildSelection(*this, scene, leftText, rightText, onLeft, onRight);
    return true;
}

void MenuStateTemplate_MultipleSelectCharaScrollView::buildSelection(
    MenuStateBase_CharaScrollView& screen, MenuScene* scene, const std::string& leftText,
    const std::string& rightText, const ButtonCallback& onLeft, const ButtonCallback& onRight) {
    engine::Node* contents = scene->getContentsSprite();
    const float height = contents->getContentSize().height;
    engine::Node* panel = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        "mui000101_10.png", engine::Rect(4, 4, 8, 8));
    // Without the frame graphic a plain node takes its place, so the buttons still have a parent.
    if (panel == nullptr)
        panel = engine::Node::create();
    panel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    panel->setCascadeOpacityEnabled(true);
    panel->setContentSize(engine::Size(624, 136));
    // Contents y runs from 0 at the top down to minus height, so with a height of 900 the panel's
    // bottom edge is at -892, 8 above the bottom.
    panel->setPosition(360, 8 - height);
    panel->setTag(kPanelTag);
    const engine::Size size = panel->getContentSize();
    // On the 624 wide panel the buttons cover x 20 to 140 and 484 to 604, both centred at y 68.
    panel->addChild(panelButton("leftButton", leftText, engine::Vec2::ANCHOR_MIDDLE_LEFT,
                                engine::Vec2(kButtonInset, size.height / 2), onLeft));
    panel->addChild(panelButton("rightButton", rightText, engine::Vec2::ANCHOR_MIDDLE_RIGHT,
                                engine::Vec2(size.width - kButtonInset, size.height / 2), onRight));

    screen.setCharaScrollView(kMaterialSelection, {});
    // Over the list, whose bottom inset keeps the last row above the panel.
    contents->addChild(panel);
}
